#ifndef CLMENUSUB_H
#define CLMENUSUB_H

#include "DialWords.h"
#include "TvCmd.h"

#include <QColor>
#include <QQuickItem>
#include <QString>

class QQmlEngine;
class QJSEngine;

// The QML singleton "MenuSub": the pen's and marker's colour and width words, the eraser kind, the mode word and the
// skin folder of the dial pictures (its module also holds the dial's words and states, DialWords.h and DialStates.h).
// Each QML engine gets its own object, which reads the pen settings once when made; afterwards the store is only
// written, by slotReqSendCmd. GUI thread only.
class ClMenuSub : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString pen_color READ penColor WRITE setPenColor NOTIFY changed)
    Q_PROPERTY(QString pen_width READ penWidth WRITE setPenWidth NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString eraser READ eraser WRITE setEraser NOTIFY changed)
    Q_PROPERTY(QString marker_color READ markerColor WRITE setMarkerColor NOTIFY changed)
    Q_PROPERTY(QString marker_width READ markerWidth WRITE setMarkerWidth NOTIFY changed)
    Q_PROPERTY(QString skin_type READ skinType WRITE setSkinType NOTIFY changed)
    Q_PROPERTY(bool show_contents READ showContents WRITE setShowContents NOTIFY changed)

public:
    static constexpr int kMarkerAlpha = 128;

    explicit ClMenuSub(QQuickItem* parent = nullptr);

    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);
    static int registerQmlType();

    // The colour of a colour word (opaque; invalid for an unknown word) and the stored thickness of a width
    // word (0 for an unknown word).
    static QColor colorOfWord(const QString& word);
    static int thicknessOfWord(const QString& word);
    static QString wordOfColor(const QColor& color);
    static QString wordOfThickness(int thickness);

    bool initialize();
    void judgePenColor(const QColor& color) { m_strPenColor = wordOfColor(color); }
    void judgeMarkerColor(const QColor& color) { m_strMarkerColor = wordOfColor(color); }
    void judgePenWidth(int thickness) { m_strPenWidth = wordOfThickness(thickness); }
    void judgeMarkerWidth(int thickness) { m_strMarkerWidth = wordOfThickness(thickness); }

    // QML writes store the value and notify nothing.
    QString penColor() const { return m_strPenColor; }
    void setPenColor(const QString& s) { m_strPenColor = s; }
    QString penWidth() const { return m_strPenWidth; }
    void setPenWidth(const QString& s) { m_strPenWidth = s; }
    QString mode() const { return m_strMode; }
    void setMode(const QString& s) { m_strMode = s; }
    QString eraser() const { return m_strEraser; }
    void setEraser(const QString& s) { m_strEraser = s; }
    QString markerColor() const { return m_strMarkerColor; }
    void setMarkerColor(const QString& s) { m_strMarkerColor = s; }
    QString markerWidth() const { return m_strMarkerWidth; }
    void setMarkerWidth(const QString& s) { m_strMarkerWidth = s; }
    QString skinType() const { return m_strSkinType; }
    void setSkinType(const QString& s) { m_strSkinType = s; }
    bool showContents() const { return m_bShowContents; }
    void setShowContents(bool b) { m_bShowContents = b; }

signals:
    void changed();

public slots:
    void slotReqSendCmd(QString cmd, QString param);
    void slotRecvCmd(TV_CMD cmd);

private:
    void setModeAndNotify(DialWords::eWord eMode);

    QString m_strPenColor;
    QString m_strPenWidth;
    QString m_strMode{QStringLiteral("wb")};
    QString m_strEraser{QStringLiteral("object")};
    QString m_strMarkerColor;
    QString m_strMarkerWidth;
    QString m_strSkinType;
    bool m_bShowContents = true;
};

#endif // CLMENUSUB_H
