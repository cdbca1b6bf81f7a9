// The viewer's compiled-in resources: every picture path the sources name is there, the pictures are readable
// and take presses only where drawn, and each of the five catalogues is complete and chosen by the system
// language, with the Chinese splash pictures for Chinese.
#include "ClTvImage.h"
#include "ViewerResources.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

namespace {

struct stMessage
{
    QString context;
    QString source;
    QString translation;
    bool finished;
};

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
        for (QDomElement m = ctx.firstChildElement("message"); !m.isNull(); m = m.nextSiblingElement("message")) {
            const QDomElement tr = m.firstChildElement("translation");
            out.append({name, m.firstChildElement("source").text(), tr.text(), tr.attribute("type") != "unfinished"});
        }
    }
    return out;
}

// Every resource path written out in a string of the program's sources.
QStringList namedResourcePaths()
{
    static const QRegularExpression literal(QStringLiteral("\"((?:qrc:|:)/?[A-Za-z_][A-Za-z0-9_./\\-]*)\""));
    QStringList paths;
    for (const char* dir : {"app", "camera", "camctl", "camselector", "common", "camsetting", "media", "usbdriver"}) {
        QDirIterator it(QStringLiteral(PXG_SOURCE_DIR "/") + dir, {"*.cpp", "*.h", "*.qml", "*.js"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            static const QRegularExpression comment(QStringLiteral("(^|\\s)//\\s.*$"),
                                                    QRegularExpression::MultilineOption);
            const QString text = QString::fromUtf8(f.readAll()).remove(comment);
            auto match = literal.globalMatch(text);
            while (match.hasNext()) {
                const QString p = match.next().captured(1);
                // Folders that code completes at run time, and QML units, are not pictures.
                if (p.endsWith('/') || p.endsWith(".qml") || p.endsWith(".qm") || p.startsWith("qrc:qml")
                    || !p.contains('/'))
                    continue;
                paths << p;
            }
        }
    }
    paths.removeDuplicates();
    return paths;
}

QStringList allPictures()
{
    QStringList out;
    QDirIterator it(":/", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        // Qt's own resources live under ":/q...".
        if (p.startsWith(":/q") || p.startsWith(":/lang/")
            || p.endsWith("/lang") || p.endsWith(".gif"))
            continue;
        out << p;
    }
    return out;
}

int alphaCount(const QImage& img, bool opaque)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(img.pixel(x, y));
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
    void initTestCase()
    {
        initViewerResources();
        Q_INIT_RESOURCE(AppCheck);
        Q_INIT_RESOURCE(selector);
    }

    void everyNamedPathExists()
    {
        const QStringList paths = namedResourcePaths();
        QVERIFY2(paths.size() > 20, qPrintable(paths.join(' ')));
        QStringList missing;
        for (const QString& p : paths) {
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
            names << "eraser_object" << "eraser_all" << "hand_front" << "hand_copy" << "hand_back";
            for (const QString& n : names) {
                for (const QString state : {"n", "s", "p"}) {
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
        for (int i = 1; i <= 9; ++i)
            QVERIFY(!QImage(":/ContentsSelect/img/mark_" + QString::number(i)).isNull());
    }

    // Every picture has a drawn part; the dial's and the round buttons' pictures are transparent around it,
    // so a press there reaches what lies behind.
    void opaqueWhereDrawn()
    {
        const QStringList pictures = allPictures();
        QVERIFY(pictures.size() > 380);
        for (const QString& p : pictures) {
            const QImage img = QImage(p).convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!img.isNull(), qPrintable(p));
            if (!p.endsWith("_effect"))  // the skin's halo pictures are decoration, never pressed
                QVERIFY2(alphaCount(img, true) > 0, qPrintable(p));
            if (p.startsWith(":/Dial_") || p.startsWith(":/player/") || p.startsWith(":/Side_def/"))
                QVERIFY2(alphaCount(img, false) > 0, qPrintable(p));
        }
        // The two dial masks: the whole dial, or its centre button only.
        const QImage whole(":/Dial_def/instruction");
        const QImage centre(":/Dial_def/status_mode_camera_b");
        QCOMPARE(whole.size(), QSize(300, 300));
        QCOMPARE(qAlpha(whole.pixel(150, 10)), 255);
        QCOMPARE(qAlpha(centre.pixel(150, 10)), 0);
        QCOMPARE(qAlpha(centre.pixel(150, 150)), 255);
        QCOMPARE(QImage(":/spread/spread").size(), QSize(602, 402));
        QCOMPARE(QImage(":/icon/icon").size(), QSize(48, 48));
    }

    void cataloguesComplete()
    {
        const QList<stMessage> english = readCatalogue("en");
        QVERIFY(english.size() > 100);
        for (const QString code : {"jp", "zh", "fr", "de"}) {
            const QList<stMessage> other = readCatalogue(code);
            QCOMPARE(other.size(), english.size());
            QTranslator translator;
            QVERIFY(translator.load(":/lang/PixmoorGlint_" + code));
            for (const stMessage& m : other) {
                if (m.context == "QDialogButtonBox")
                    continue;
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
            QVERIFY(translator.translate("QObject", "TAVO Orvane Suite").isEmpty());
            for (const stMessage& m : readCatalogue(code))
                QVERIFY(!m.source.contains("TAVO Orvane Suite"));
        }
    }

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
        QTest::newRow("freeze shows its source") << "CamControl" << "Freeze" << "";
        QTest::newRow("yes shows the toolkit's") << "QDialogButtonBox" << "&Yes" << "";
        QTest::newRow("unchanged text") << "RecSetting" << "Continuous" << "Continuous";
    }

    void englishTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, shown);
        QTranslator translator;
        QVERIFY(translator.load(":/lang/PixmoorGlint_en"));
        QCOMPARE(translator.translate(qPrintable(context), qPrintable(source)), shown);
    }

    void systemLanguage_data()
    {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("English") << "en_US.UTF-8"
                                 << QStringList{":/lang/PixmoorGlint_en", "loaded", "Document Camera", "Record\\nvideo"};
        QTest::newRow("Japanese") << "ja_JP.UTF-8" << QStringList{":/lang/PixmoorGlint_jp", "loaded", "書画カメラ", "録画"};
        QTest::newRow("Chinese") << "zh_CN.UTF-8" << QStringList{":/lang/PixmoorGlint_zh", "loaded", "实物展示台", "录像"};
        QTest::newRow("French") << "fr_FR.UTF-8"
                                << QStringList{":/lang/PixmoorGlint_fr", "loaded", "Visualiseur", "Enregistrer\\nune vidéo"};
        QTest::newRow("German") << "de_DE.UTF-8"
                                << QStringList{":/lang/PixmoorGlint_de", "loaded", "Dokumentenkamera", "Video\\naufnehmen"};
        QTest::newRow("Spanish takes English") << "es_ES.UTF-8"
                                               << QStringList{":/lang/PixmoorGlint_en", "loaded", "Document Camera",
                                                              "Record\\nvideo"};
    }

    void systemLanguage()
    {
        QFETCH(QString, lcAll);
        QFETCH(QStringList, expected);
        const QStringList lines = runChild(lcAll);
        QCOMPARE(lines.mid(0, 4), expected);
        QCOMPARE(lines.value(4), QString("TAVO Orvane Suite"));
    }

    // Chinese (China) gets the Chinese splash pictures, every other language the default ones.
    void chineseSplash()
    {
        const QString english = runChild("en_US.UTF-8").value(5);
        const QString japanese = runChild("ja_JP.UTF-8").value(5);
        const QString chinese = runChild("zh_CN.UTF-8").value(5);
        QVERIFY(!english.isEmpty());
        QCOMPARE(japanese, english);
        QVERIFY(chinese != english);
        QVERIFY(!chinese.isEmpty());
    }

private:
    static QStringList runChild(const QString& lcAll)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", lcAll);
        env.insert("LANG", lcAll);
        env.remove("LANGUAGE");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationDirPath() + "/viewerlang_child", QStringList());
        if (!child.waitForFinished(10000))
            return {};
        return QString::fromUtf8(child.readAllStandardOutput()).split('\n');
    }
};

QTEST_MAIN(TstViewerResources)
#include "tst_viewerresources.moc"
