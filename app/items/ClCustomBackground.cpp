/*
 * Maps a favourite-background file to the normal and pressed pictures of its side-menu button.
 * setSourceFilePath checks that the file exists and loads it, or loads the built-in resource that
 * builtInPicture picks for it, then frames the picture twice, once in each button frame. When the
 * file is missing, empty or unreadable, the stored path is cleared and setDefaultPicture draws the
 * empty picture instead. setIndexNumber re-runs that path check, so a new index also redraws the
 * default picture's number.
 */
#include "ClCustomBackground.h"

#include "CmnFunction.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

namespace {

// Name compares the text with the name getFileName gives for the path; PathContains looks for the
// text anywhere in the full path.
enum class eTest { Name, PathContains };

struct stBuiltIn
{
    eTest test;
    const char* text;
    const char* picture;
};

// Tested in this order; the first match wins.
const stBuiltIn kBuiltIns[] = {
    {eTest::Name, "Background_grid", ":/background/Graph"},
    {eTest::Name, "Background_line", ":/background/HorizontialLine"},
    {eTest::Name, "Background_graph", ":/background/XYAxis"},
    {eTest::PathContains, "WritingPaper.jpg", ":/background/WritingPaper"},
    {eTest::PathContains, "WritingPaper_fr.jpg", ":/background/WritingPaper_fr"},
    {eTest::PathContains, "20100317_Tab_background_01.png", ":/background/background_01"},
    {eTest::PathContains, "20100317_Tab_background_04.png", ":/background/background_04"},
};

const char* const kEmpty = ":/Side_def/Empty_def";
const char* const kFrame = ":/Side_def/blank_def";
const char* const kFramePressed = ":/Side_def/blank_press";
// The framed picture fits in this share of the frame on each side: a 100 x 80 frame gives a 70 x
// 56 box.
constexpr double kInnerShare = 0.7;

} // namespace

QString ClCustomBackground::builtInPicture(const QString& path)
{
    const QString name = getFileName(path, false);
    for (const stBuiltIn& row : kBuiltIns) {
        const bool match =
            row.test == eTest::Name ? name == QLatin1String(row.text) : path.contains(QLatin1String(row.text));
        if (match)
            return QLatin1String(row.picture);
    }
    return QString();
}

void ClCustomBackground::setIndexNumber(int index)
{
    // For example, 5 and -1 are both stored as 0; the pictures are then remade from the path
    // already stored.
    m_nIndex = index >= 1 && index <= 4 ? index : 0;
    setSourceFilePath(m_strFilePath);
}

void ClCustomBackground::setSourceFilePath(const QString& path)
{
    // Clearing the path makes filePath() empty, so a button showing the default picture reports no
    // file.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        m_strFilePath.clear();
        setDefaultPicture();
        return;
    }
    const QString builtIn = builtInPicture(path);
    // The file must exist even when a built-in resource replaces its pixels.
    const QPixmap picture(builtIn.isEmpty() ? path : builtIn);
    if (picture.isNull()) {
        m_strFilePath.clear();
        setDefaultPicture();
        return;
    }
    m_strFilePath = path;
    setButtonPicture(picture);
}

void ClCustomBackground::setDefaultPicture()
{
    QPixmap picture(QString::fromLatin1(kEmpty));
    // The number drawn is m_nIndex + 1, in white, centred, at half the picture's height (at least
    // 1 px); outside 0 to 3, or when the resource fails to load, the empty picture stays unmarked.
    if (m_nIndex >= 0 && m_nIndex <= 3 && !picture.isNull()) {
        QPainter painter(&picture);
        QFont font = QGuiApplication::font();
        font.setPixelSize(qMax(1, picture.height() / 2));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(m_nIndex + 1));
    }
    // Both states get the same picture, so pressing an empty button shows no change.
    m_normal = picture;
    m_pressed = picture;
}

void ClCustomBackground::setButtonPicture(const QPixmap& picture)
{
    m_normal = framed(QString::fromLatin1(kFrame), picture);
    m_pressed = framed(QString::fromLatin1(kFramePressed), picture);
}

// The picture at 70 % of the frame, aspect kept, centred on it.
QPixmap ClCustomBackground::framed(const QString& frame, const QPixmap& picture)
{
    QPixmap result(frame);
    if (result.isNull())
        return result;
    const QSize box(qRound(result.width() * kInnerShare), qRound(result.height() * kInnerShare));
    const QPixmap inner = picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&result);
    painter.drawPixmap((result.width() - inner.width()) / 2, (result.height() - inner.height()) / 2, inner);
    return result;
}
