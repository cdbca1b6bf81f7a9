// The viewer's compiled-in resources: every picture path the sources name is there, the pictures are readable
// and take presses only where drawn, and each of the five catalogues is complete and chosen by the system
// language, together with Qt's own, with the Chinese splash pictures for Chinese and the content browser's tabs
// captioned in each language.
#include "ClTvImage.h"
#include "ViewerResources.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTranslator>
#include <QtMath>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// One message of a source catalogue: the name of the context it sits in, its source text, its
// translation and whether that translation is done. finished is false only when the translation
// element's type attribute reads "unfinished".
struct stMessage
{
    QString context;
    QString source;
    QString translation;
    bool finished;
};

// Reads the XML source catalogue for a language code from the source tree, not from the compiled
// resources, so the translators' done/unfinished marks can be seen. A file that cannot be opened
// gives an empty list, and the callers' size checks then fail. Messages come out context by
// context, in document order.
QList<stMessage> readCatalogue(const QString& code)
{
    QFile f(QStringLiteral(PXG_SOURCE_DIR "/app/resources/lang/PixmoorGlint_%1.ts").arg(code));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QDomDocument doc;
    doc.setContent(&f);
    QList<stMessage> out;
    const QDomNodeList contexts = doc.elementsByTagName("context");
    for (int i = 0; i < contexts.size(); ++i) {
        const QDomElement ctx = contexts.at(i).toElement();
        const QString name = ctx.firstChildElement("name").text();
        // Only the direct message children of each context are read. A message with no translation
        // element gives an empty translation and counts as finished, because a null element's
        // attribute is empty; the emptiness check in cataloguesComplete still catches it.
        for (QDomElement m = ctx.firstChildElement("message"); !m.isNull(); m = m.nextSiblingElement("message")) {
            const QDomElement tr = m.firstChildElement("translation");
            out.append({name, m.firstChildElement("source").text(), tr.text(), tr.attribute("type") != "unfinished"});
        }
    }
    return out;
}

// Every resource path written out in a string of the program's sources; one that code completes at run time (the
// string is followed by "+") with a "*" after it.
QStringList namedResourcePaths()
{
    // Matches a quoted string that starts with ":" or "qrc:", then an optional slash, a letter or
    // underscore, and path characters. Group 2 catches a "+" that follows the closing quote, so
    // "\":/Dial_def/menu_\" + name" captures ":/Dial_def/menu_" with group 2 set and becomes
    // ":/Dial_def/menu_*".
    static const QRegularExpression l_literal(
        QStringLiteral("\"((?:qrc:|:)/?[A-Za-z_][A-Za-z0-9_./\\-]*)\"(\\s*\\+)?"));
    QStringList paths;
    // The program's source folders, searched recursively but only in files with the four
    // extensions given.
    for (const char* dir : {"app", "camera", "camctl", "camselector", "common", "camsetting", "media", "usbdriver"}) {
        QDirIterator it(QStringLiteral(PXG_SOURCE_DIR "/") + dir, {"*.cpp", "*.h", "*.qml", "*.js"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            // Removes a "//" comment only where the "//" stands at the start of a line or after
            // whitespace and is itself followed by whitespace. Paths in commented-out code are
            // therefore not demanded, while a "qrc:/" literal, which has no space before its
            // slashes, is kept.
            static const QRegularExpression l_comment(QStringLiteral("(^|\\s)//\\s.*$"),
                                                      QRegularExpression::MultilineOption);
            const QString text = QString::fromUtf8(f.readAll()).remove(l_comment);
            auto match = l_literal.globalMatch(text);
            while (match.hasNext()) {
                const QRegularExpressionMatch m = match.next();
                const QString p = m.captured(1);
                // Folders that code completes at run time, and QML units, are not pictures.
                if (p.endsWith('/') || p.endsWith(".qml") || p.endsWith(".qm") || p.startsWith("qrc:qml")
                    || !p.contains('/'))
                    continue;
                // A path written both whole and as a concatenation prefix ends up twice, once with
                // the "*". removeDuplicates below only drops exact repeats.
                paths << (m.captured(2).isEmpty() ? p : p + '*');
            }
        }
    }
    paths.removeDuplicates();
    return paths;
}

// Every file in the resources registered at call time, less Qt's own, the catalogues and GIFs.
// initTestCase must register the bundles first, or this list and the prefix search in
// everyNamedPathExists come up short.
QStringList allPictures()
{
    QStringList out;
    QDirIterator it(":/", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        // Qt's own resources live under ":/q...".
        if (p.startsWith(":/q") || p.startsWith(":/lang/") || p.endsWith("/lang") || p.endsWith(".gif"))
            continue;
        out << p;
    }
    return out;
}

// Counts the pixels that are fully opaque (alpha 255) when opaque is true, or fully transparent
// (alpha 0) otherwise. Partly transparent pixels count for neither. It reads every pixel, so a
// 300×300 picture costs 90000 reads.
int alphaCount(const QImage& img, bool opaque)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(img.pixel(x, y));
            // The comparison's bool adds 0 or 1.
            n += opaque ? a == 255 : a == 0;
        }
    }
    return n;
}

} // namespace

class TstViewerResources : public QObject
{
    Q_OBJECT
private slots:
    // Registers the viewer's resources and two further bundles before any test runs. QImage
    // lookups and allPictures only see bundles that have been registered.
    void initTestCase()
    {
        initViewerResources();
        Q_INIT_RESOURCE(AppCheck);
        Q_INIT_RESOURCE(selector);
    }

    void everyNamedPathExists()
    {
        const QStringList paths = namedResourcePaths();
        // The lower bound stops a scan that found nothing, such as one run against a wrong
        // PXG_SOURCE_DIR, from passing with an empty loop. The failure message lists what was
        // found.
        QVERIFY2(paths.size() > 20, qPrintable(paths.join(' ')));
        QStringList missing;
        for (const QString& p : paths) {
            if (p.endsWith('*')) {
                // Completed at run time: some picture's name begins with it.
                const QString begin = ClTvImage::loadablePath(p.chopped(1));
                const QStringList pictures = allPictures();
                if (std::none_of(pictures.begin(), pictures.end(),
                                 [&](const QString& f) { return f.startsWith(begin); }))
                    missing << p;
                continue;
            }
            const QString file = ClTvImage::loadablePath(p);
            if (!QFile::exists(file))
                missing << p;
            else if (!file.endsWith(".gif") && !file.endsWith("/lang") && !file.startsWith(":/lang/")
                     && QImage(file).isNull())
                missing << p + " (not a picture)";
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // What the windows name by rule: the dial's pictures for every button, choice and state in both skins.
    void dialPicturesByRule()
    {
        QStringList missing;
        for (const QString skin : {"Dial_def", "Dial_skin"}) {
            QStringList names;
            // Per skin this builds 8 menu names, 2 tools × (5 colours + 5 widths) = 20, 5 modes
            // and 5 eraser/hand names: 38 names. Each is checked in three states, which gives 114
            // pictures. The 20 status pictures make 134 per skin and 268 for both skins.
            for (const QString menu : {"pen", "marker", "eraser", "hand", "undo", "rec", "mode", "cap"})
                names << "menu_" + menu;
            for (const QString tool : {"pen", "marker"}) {
                for (const QString c : {"red", "yellow", "white", "black", "blue"})
                    names << tool + "_color_" + c;
                for (int w = 1; w <= 5; ++w)
                    names << tool + "_width_" + QString::number(w);
            }
            for (const QString m : {"camera", "pcdraw", "wb", "image", "pc"})
                names << "mode_" + m;
            names << "eraser_object"
                  << "eraser_all"
                  << "hand_front"
                  << "hand_copy"
                  << "hand_back";
            for (const QString& n : names) {
                for (const QString state : {"n", "s", "p"}) {
                    // The paths carry no file extension, so QImage picks the format from the
                    // file's content. A null image covers both a missing and an undecodable file.
                    if (QImage(":/" + skin + '/' + n + '_' + state).isNull())
                        missing << skin + '/' + n + '_' + state;
                }
            }
            QStringList statuses = {"status_pen_width", "status_marker_width", "status_eraser_all", "status_hand",
                                    "instruction"};
            for (const QString c : {"red", "yellow", "white", "black", "blue"})
                statuses << "status_pen_color_" + c << "status_marker_color_" + c;
            for (const QString m : {"camera", "pcdraw", "wb", "image", "pc"})
                statuses << "status_mode_" + m;
            for (const QString& n : statuses) {
                if (QImage(":/" + skin + '/' + n).isNull())
                    missing << skin + '/' + n;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
        // The content browser's nine marks, mark_1 to mark_9, are skin-independent and checked
        // once, outside the skin loop.
        for (int i = 1; i <= 9; ++i)
            QVERIFY(!QImage(":/ContentsSelect/img/mark_" + QString::number(i)).isNull());
    }

    // Every picture has a drawn part; the dial's and the round buttons' pictures are transparent around it,
    // so a press there reaches what lies behind.
    void opaqueWhereDrawn()
    {
        const QStringList pictures = allPictures();
        // More than 380 pictures are expected, so a resource tree that is empty or only partly
        // registered fails here and cannot pass the loop with nothing in it.
        QVERIFY(pictures.size() > 380);
        for (const QString& p : pictures) {
            // Converting to ARGB32 makes a picture without an alpha channel read as alpha 255
            // everywhere, so both counts work the same for every format.
            const QImage img = QImage(p).convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!img.isNull(), qPrintable(p));
            if (!p.endsWith("_effect")) // the skin's halo pictures are decoration, never pressed
                QVERIFY2(alphaCount(img, true) > 0, qPrintable(p));
            // Pictures of the dial, the player and the default side bar must also have at least
            // one fully transparent pixel.
            if (p.startsWith(":/Dial_") || p.startsWith(":/player/") || p.startsWith(":/Side_def/"))
                QVERIFY2(alphaCount(img, false) > 0, qPrintable(p));
        }
        // The two dial masks: the whole dial, or its centre button only.
        const QImage whole(":/Dial_def/instruction");
        // At (150, 10), near the top edge of the 300-pixel dial, the whole-dial mask is opaque but
        // the centre-only mask is transparent. At the middle, (150, 150), the centre mask is
        // opaque.
        const QImage centre(":/Dial_def/status_mode_camera_b");
        QCOMPARE(whole.size(), QSize(300, 300));
        QCOMPARE(qAlpha(whole.pixel(150, 10)), 255);
        QCOMPARE(qAlpha(centre.pixel(150, 10)), 0);
        QCOMPARE(qAlpha(centre.pixel(150, 150)), 255);
        // Fixed sizes of the splash picture and the application icon.
        QCOMPARE(QImage(":/spread/spread").size(), QSize(602, 402));
        QCOMPARE(QImage(":/icon/icon").size(), QSize(48, 48));
    }

    void cataloguesComplete()
    {
        // English is the reference. Each other catalogue must hold the same number of messages;
        // only the counts are compared, not which sources they hold.
        const QList<stMessage> english = readCatalogue("en");
        QVERIFY(english.size() > 100);
        for (const QString code : {"jp", "zh", "fr", "de"}) {
            const QList<stMessage> other = readCatalogue(code);
            QCOMPARE(other.size(), english.size());
            QTranslator translator;
            // The compiled catalogue is loaded from the resources. The second check proves that
            // each message, looked up by context and source, survived compilation with a non-empty
            // text.
            QVERIFY(translator.load(":/lang/PixmoorGlint_" + code));
            for (const stMessage& m : other) {
                QVERIFY2(m.finished && !m.translation.isEmpty(), qPrintable(code + ": " + m.source));
                QVERIFY2(!translator.translate(qPrintable(m.context), qPrintable(m.source)).isEmpty(),
                         qPrintable(code + ": " + m.source));
            }
        }
    }

    // The application name is the settings identity the settings tool shares: no catalogue translates it.
    void applicationNameNeverTranslated()
    {
        for (const QString code : {"en", "jp", "zh", "fr", "de"}) {
            QTranslator translator;
            QVERIFY(translator.load(":/lang/PixmoorGlint_" + code));
            // An empty result means the catalogue has no translation for the name in the QObject
            // context. The loop below also rules it out as a source text in any context.
            QVERIFY(translator.translate("QObject", "TAVO Orvane Suite").isEmpty());
            for (const stMessage& m : readCatalogue(code))
                QVERIFY(!m.source.contains("TAVO Orvane Suite"));
        }
    }

    // clang-format off
    void englishTexts_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        QTest::newRow("camera mode") << "DialMenu" << "Document Camera Mode" << "Document Camera";
        QTest::newRow("clear all") << "DialMenu" << "Clear All" << "Clear\n All";
        QTest::newRow("side recording") << "SideMenu" << "Recording" << "Record\nvideo";
        QTest::newRow("refine") << "SideMenu" << "refine" << "narrow";
        QTest::newRow("flicker") << "CamSetting" << "Flicker" << "Refesh Rate";
        QTest::newRow("delete") << "QObject" << "Delete the selected content?" << "Are you sure you want to delete?";
        QTest::newRow("no camera") << "ClCamListWidget" << "Document camera has not been detected."
                                   << "Camera has not been detected.";
        // An empty expectation means the English catalogue gives no text here, because QTranslator
        // returns an empty string for an absent or empty translation. The caller then shows the
        // source text or the toolkit's own.
        QTest::newRow("freeze shows its source") << "CamControl" << "Freeze" << "";
        QTest::newRow("yes shows the toolkit's") << "QDialogButtonBox" << "&Yes" << "";
        // A translation that equals its source text: present, but unchanged.
        QTest::newRow("unchanged text") << "RecSetting" << "Continuous" << "Continuous";
        // The recording intervals and "compare" show their source texts in English, as the catalogue's rule gives.
        QTest::newRow("one second") << "RecSetting" << "1 second" << "1 second";
        QTest::newRow("thirty seconds") << "RecSetting" << "30 second" << "30 second";
        QTest::newRow("hours") << "RecSetting" << "3 hour" << "3 hour";
        QTest::newRow("browser title") << "ContentsSelect" << "CONTENTS SELECT" << "Teaching Material Folder";
        QTest::newRow("compare") << "ContentsSelect" << "Compare" << "compare";
        QTest::newRow("shortcut beside it") << "ContentsSelect" << "Background Shortcut" << "Background Shortcut";
    }
    // clang-format on

    void englishTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, shown);
        QTranslator translator;
        // The English catalogue is loaded into a local QTranslator that is not installed
        // application-wide, so other tests' translators cannot affect the lookup.
        QVERIFY(translator.load(":/lang/PixmoorGlint_en"));
        QCOMPARE(translator.translate(qPrintable(context), qPrintable(source)), shown);
    }

    // The content browser's title reads as the dial's button that opens it, and not in capitals.
    void browserTitle_data()
    {
        QTest::addColumn<QString>("code");
        for (const char* code : {"en", "jp", "zh", "fr", "de"})
            QTest::newRow(code) << code;
    }

    void browserTitle()
    {
        QFETCH(QString, code);
        QTranslator translator;
        QVERIFY(translator.load(":/lang/PixmoorGlint_" + code));
        const QString title = translator.translate("ContentsSelect", "CONTENTS SELECT");
        // The title must be the very text of the dial's button that opens the browser, in every
        // catalogue.
        QCOMPARE(title, translator.translate("DialMenu", "Teaching Material Import Mode"));
        // Passes when the title is not all capitals, or when it has no letter case at all (its
        // upper and lower forms are equal, as for Japanese or Chinese). "CONTENTS SELECT" fails:
        // it equals its upper form and differs from its lower form.
        QVERIFY2(title != title.toUpper() || title == title.toLower(), qPrintable(title));
    }

    void systemLanguage_data()
    {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QStringList>("expected");
        // The catalogue, its texts, then Cancel of the exit question, Qt's OK button and the favourites tab.
        QTest::newRow("English") << "en_US.UTF-8" << QStringList{":/lang/PixmoorGlint_en",
                                                                 "loaded",
                                                                 "Document Camera",
                                                                 "Record\\nvideo",
                                                                 "Cancel",
                                                                 "OK",
                                                                 "Favorites"};
        QTest::newRow("Japanese")
            << "ja_JP.UTF-8"
            << QStringList{":/lang/PixmoorGlint_jp", "loaded", "書画カメラ", "録画", "キャンセル", "OK", "お気に入り"};
        QTest::newRow("Chinese")
            << "zh_CN.UTF-8"
            << QStringList{":/lang/PixmoorGlint_zh", "loaded", "实物展示台", "录像", "取消", "确定", "收藏夹"};
        QTest::newRow("French") << "fr_FR.UTF-8" << QStringList{":/lang/PixmoorGlint_fr",
                                                                "loaded",
                                                                "Visualiseur",
                                                                "Enregistrer\\nune vidéo",
                                                                "Annuler",
                                                                "OK",
                                                                "Favoris"};
        QTest::newRow("German") << "de_DE.UTF-8" << QStringList{":/lang/PixmoorGlint_de",
                                                                "loaded",
                                                                "Dokumentenkamera",
                                                                "Video\\naufnehmen",
                                                                "Abbrechen",
                                                                "OK",
                                                                "Favoriten"};
        // Spanish has no catalogue of its own, so the same seven values as English are expected.
        QTest::newRow("Spanish takes English") << "es_ES.UTF-8" << QStringList{":/lang/PixmoorGlint_en",
                                                                               "loaded",
                                                                               "Document Camera",
                                                                               "Record\\nvideo",
                                                                               "Cancel",
                                                                               "OK",
                                                                               "Favorites"};
    }

    void systemLanguage()
    {
        QFETCH(QString, lcAll);
        QFETCH(QStringList, expected);
        // The child's lines are: 0 the catalogue, 1 loaded or not, 2 the camera text, 3 the
        // recording text, 4 the application name, 5 the splash digest, 6 Cancel, 7 OK and 8 the
        // favourites tab's caption. If the child does not finish, the list is empty and every
        // comparison fails.
        const QStringList lines = runChild(lcAll);
        QCOMPARE(lines.mid(0, 4), expected.mid(0, 4));
        QCOMPARE(lines.value(4), QString("TAVO Orvane Suite"));
        QCOMPARE(lines.mid(6, 3), expected.mid(4));
    }

    // Chinese (China) gets the Chinese splash pictures, every other language the default ones.
    void chineseSplash()
    {
        // value(5) is the MD5 hex of the splash picture's bytes. It is empty when the child failed
        // or printed fewer lines, which the isEmpty checks catch.
        const QString english = runChild("en_US.UTF-8").value(5);
        const QString japanese = runChild("ja_JP.UTF-8").value(5);
        const QString chinese = runChild("zh_CN.UTF-8").value(5);
        QVERIFY(!english.isEmpty());
        QCOMPARE(japanese, english);
        QVERIFY(chinese != english);
        QVERIFY(!chinese.isEmpty());
    }

    // The content browser's three tabs carry their caption in the picture: each language has its own pictures,
    // captioned as the tabs' tooltips read in that language (English: "Recent", "Favorites", "Backgrounds").
    void tabCaptions_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("locale");
        for (const char* code : {"en", "jp", "zh", "fr", "de"})
            QTest::newRow(code) << code << QString(code).replace("jp", "ja");
    }

    void tabCaptions()
    {
        QFETCH(QString, code);
        QFETCH(QString, locale);
        QTranslator translator;
        QVERIFY(translator.load(":/lang/PixmoorGlint_" + code));
        // For each tab: its picture's base name, the tooltip's source text in the ContentsSelect
        // context, and the caption expected in English.
        const struct
        {
            const char* picture;
            const char* tooltip;
            const char* english;
        } tabs[] = {{"temporary", "Default", "Recent"},
                    {"favorite", "Favorite", "Favorites"},
                    {"default", "Background", "Backgrounds"}};
        const QLocale before;
        // The default locale is switched to the row's language for the reads below and set back
        // afterwards.
        QLocale::setDefault(QLocale(locale));
        for (const auto& tab : tabs) {
            // For English the expected caption comes from the table; for the other languages it is
            // the catalogue's translation of the tooltip.
            const QString expected =
                code == "en" ? QString(tab.english) : translator.translate("ContentsSelect", tab.tooltip);
            for (const char* state : {"_d", "_s"}) {
                const QString path = QStringLiteral(":/ContentsSelect/img/") + tab.picture + state;
                const QImage picture(path);
                // Both the default (_d) and the selected (_s) picture must be 108×240 and carry a
                // "Caption" text entry equal to the expectation.
                QCOMPARE(picture.size(), QSize(108, 240));
                QCOMPARE(picture.text("Caption"), expected);
            }
        }
        QLocale::setDefault(before);
    }

    // The skin's mode choices are a pie over the dial's centre (its status icon is hidden while they show): every
    // slice reaches close to the centre, no two overlap, and each icon is drawn as large as the default layout's.
    void skinModesFillTheCentre()
    {
        // The five slices' middle directions lie 72 degrees apart: -90, -18, 54, 126 and 198.
        // Because y grows downward, -90 points straight up.
        const struct
        {
            const char* mode;
            QPoint at;     // the picture's place in the dial
            double middle; // the slice's middle direction, degrees clockwise from the x axis
        } slices[] = {{"pc", {105, 73}, -90},
                      {"camera", {149, 86}, -18},
                      {"pcdraw", {149, 147}, 54},
                      {"wb", {77, 147}, 126},
                      {"image", {73, 86}, 198}};
        QList<QImage> pictures;
        for (const auto& s : slices)
            pictures << QImage(QStringLiteral(":/Dial_skin/mode_%1_n").arg(s.mode));
        // Turns a dial point into the slice picture's own coordinates by subtracting the picture's
        // place, and is false outside the picture. For "pc" at (105, 73), the dial centre (150,
        // 150) becomes (45, 77).
        auto opaqueIn = [&](int i, const QPointF& dial) {
            const QPoint p = (dial - slices[i].at).toPoint();
            return pictures[i].valid(p) && qAlpha(pictures[i].pixel(p)) > 0;
        };
        for (int i = 0; i < 5; ++i) {
            const double a = qDegreesToRadians(slices[i].middle);
            // Samples each slice along its middle direction, from near the centre outward. For
            // "pc" at r 12: cos(-90°) = 0 and sin(-90°) = -1, so the dial point is (150, 138),
            // which is (45, 65) in the picture.
            for (double r : {12.0, 30.0, 50.0, 70.0}) {
                const QPointF dial(150 + r * std::cos(a), 150 + r * std::sin(a));
                QVERIFY2(opaqueIn(i, dial), qPrintable(QStringLiteral("%1 at r %2").arg(slices[i].mode).arg(r)));
            }
        }
        // Every pixel of the 160×160 square around the centre (70 to 229 on each axis, 25600
        // points) may be opaque in at most one slice picture.
        for (int y = 70; y < 230; ++y) {
            for (int x = 70; x < 230; ++x) {
                int n = 0;
                for (int i = 0; i < 5; ++i)
                    n += opaqueIn(i, QPointF(x, y)) ? 1 : 0;
                QVERIFY2(n <= 1, qPrintable(QStringLiteral("slices overlap at %1,%2").arg(x).arg(y)));
            }
        }
        // The icons: the white drawing on the selected (blue) face, as wide and high as on the default dial.
        auto iconBox = [](const QImage& picture) {
            QRect box;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb c = picture.pixel(x, y);
                    if (qAlpha(c) == 255 && qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230)
                        box |= QRect(x, y, 1, 1);
                }
            }
            return box;
        };
        for (const auto& s : slices) {
            const QRect skin = iconBox(QImage(QStringLiteral(":/Dial_skin/mode_%1_s").arg(s.mode)));
            const QRect def = iconBox(QImage(QStringLiteral(":/Dial_def/mode_%1_s").arg(s.mode)));
            // The larger side of the skin's icon must reach 85% of the larger side of the default
            // dial's icon. A default icon 40 pixels wide needs a skin icon of at least 34.
            QVERIFY2(std::max(skin.width(), skin.height()) >= 0.85 * std::max(def.width(), def.height()),
                     qPrintable(QStringLiteral("%1: %2x%3 against %4x%5")
                                    .arg(s.mode)
                                    .arg(skin.width())
                                    .arg(skin.height())
                                    .arg(def.width())
                                    .arg(def.height())));
        }
    }

private:
    // Runs viewerlang_child from the test program's own folder, with LC_ALL and LANG set to the
    // row's locale and LANGUAGE removed. It waits up to 60 s and gives an empty list if the child
    // has not finished. Splitting on '\n' leaves an empty last element after the final newline.
    static QStringList runChild(const QString& lcAll)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", lcAll);
        env.insert("LANG", lcAll);
        env.remove("LANGUAGE");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationDirPath() + "/viewerlang_child", QStringList());
        if (!child.waitForFinished(60000))
            return {};
        return QString::fromUtf8(child.readAllStandardOutput()).split('\n');
    }
};

QTEST_MAIN(TstViewerResources)
#include "tst_viewerresources.moc"
