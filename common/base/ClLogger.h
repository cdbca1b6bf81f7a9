#ifndef CLLOGGER_H
#define CLLOGGER_H

#include <QTextStream>
#include <QtGlobal>

// The viewer's log: every Qt message goes, text only, into the rotating file "/ovs_log<N>.txt" in the
// temporary folder, one message per line, flushed per message.
class ClLogger : public QTextStream
{
public:
    static ClLogger* getInstance();

    // Chooses the file number from "env/lognum", opens the file and attaches it. Called once at start-up.
    void setup();

    static void appMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg);

    // Full name of the log file with the given number.
    static QString logFileName(int nNumber);

    bool isDisabled() const { return m_bDisable; }

private:
    ClLogger() = default;
    ~ClLogger() override;

    struct LogFile;

    static ClLogger m_instance;
    bool m_bDisable = false;
};

#endif // CLLOGGER_H
