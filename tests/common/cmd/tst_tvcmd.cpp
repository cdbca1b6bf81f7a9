/*
 * Tests the TvCmd helpers on the TV_CMD message map. Each identifier must parse as a UUID.
 * TvCmd::is must match the CMD entry whether it holds a QUuid or braced text in any letter case.
 * Type registration must make the message and error enum usable by name, and a copied message must
 * change independently of the original.
 */
#include "TvCmd.h"

#include <QSize>
#include <QtTest>

// The command message: its identifiers, how a receiver reads one, and the reply status.
class TstTvCmd : public QObject
{
    Q_OBJECT
private slots:
    void identifiersAreDistinctUuids()
    {
        const char* ids[] = {TvCmdId::REC_START,   TvCmdId::REC_STOP,    TvCmdId::REC_FRAME_REQUEST,
                             TvCmdId::REC_STARTED, TvCmdId::REC_STOPPED, TvCmdId::UVC_LENS,
                             TvCmdId::ERASER_KIND, TvCmdId::MODE_CAMERA, TvCmdId::MODE_WHITEBOARD,
                             TvCmdId::MODE_IMAGE,  TvCmdId::MODE_PCDRAW, TvCmdId::BG_RELOAD,
                             TvCmdId::BG_RELOAD2};
        QSet<QUuid> seen;
        for (const char* id : ids) {
            // QUuid built from unparseable text is null, so each identifier must be valid UUID
            // text.
            const QUuid uuid(QString::fromLatin1(id));
            QVERIFY2(!uuid.isNull(), id);
            seen.insert(uuid);
            // make(id) must build a message that is() recognizes as that same id.
            QVERIFY(TvCmd::is(TvCmd::make(id), id));
        }
        // 13 identifiers giving 13 set entries means no two share a UUID, even when written in
        // different forms.
        QCOMPARE(seen.size(), 13);
    }

    void reading_data()
    {
        QTest::addColumn<QVariant>("cmd");
        QTest::addColumn<bool>("isStart");
        // Rows expecting true carry REC_START's UUID as a QUuid, as braced text and in lower case.
        QTest::newRow("uuid") << QVariant::fromValue(QUuid("{8D0EE39B-53DD-4939-BE35-219411AAED91}")) << true;
        QTest::newRow("text in braces") << QVariant("{8D0EE39B-53DD-4939-BE35-219411AAED91}") << true;
        QTest::newRow("lower case") << QVariant("{8d0ee39b-53dd-4939-be35-219411aaed91}") << true;
        QTest::newRow("no uuid") << QVariant("start") << false;
        QTest::newRow("a number") << QVariant(5) << false;
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("other command") << QVariant::fromValue(QUuid(TvCmdId::REC_STOP)) << false;
    }

    void reading()
    {
        QFETCH(QVariant, cmd);
        QFETCH(bool, isStart);
        TV_CMD msg;
        // An invalid variant is never inserted, so the "missing" row leaves the map with no CMD
        // key.
        if (cmd.isValid())
            msg.insert(TvCmdKey::CMD, cmd);
        QCOMPARE(TvCmd::is(msg, TvCmdId::REC_START), isStart);
        // Text that is not a UUID never matches any message.
        QVERIFY(!TvCmd::is(msg, "no identifier"));
        // Arguments a message lacks read as the type's empty value.
        QCOMPARE(msg.value(TvCmdKey::PARAM1).toString(), QString());
        // Missing keys yield an invalid QVariant, which converts to an empty string, an invalid
        // QSize and 0.
        QCOMPARE(msg.value(TvCmdKey::PARAM2).toSize(), QSize());
        QCOMPARE(msg.value(TvCmdKey::PARAM1).toInt(), 0);
    }

    void registeredForSignatures()
    {
        // Names are looked up only after registerTypes, since unregistered names give UnknownType.
        TvCmd::registerTypes();
        QVERIFY(QMetaType::type("TV_CMD") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("eCMD_ERR") != QMetaType::UnknownType);
        const QVariant err = TvCmd::errorValue(TV_MSG::eCMD_ERR_FAILURE);
        // errorValue wraps the status as its own registered enum type, not a plain int.
        QCOMPARE(err.userType(), qMetaTypeId<TV_MSG::eCMD_ERR>());
        QCOMPARE(err.value<TV_MSG::eCMD_ERR>(), TV_MSG::eCMD_ERR_FAILURE);
        // Failure is -1 and success is 0.
        QCOMPARE(int(TV_MSG::eCMD_ERR_FAILURE), -1);
        QCOMPARE(int(TV_MSG::eCMD_ERR_SUCCESS), 0);
    }

    // A message is a value: a receiver's copy changes nothing for the sender.
    void passedByValue()
    {
        TV_CMD sent = TvCmd::make(TvCmdId::REC_FRAME_REQUEST);
        sent.insert(TvCmdKey::PARAM2, QSize(640, 480));
        // Inserting into the copy detaches it. sent keeps 640x480 with no ERROR key, while reply
        // keeps the CMD identifier.
        TV_CMD reply = sent;
        reply.insert(TvCmdKey::ERROR, TvCmd::errorValue(TV_MSG::eCMD_ERR_SUCCESS));
        reply.insert(TvCmdKey::PARAM2, QSize(1, 1));
        QVERIFY(!sent.contains(TvCmdKey::ERROR));
        QCOMPARE(sent.value(TvCmdKey::PARAM2).toSize(), QSize(640, 480));
        QVERIFY(TvCmd::is(reply, TvCmdId::REC_FRAME_REQUEST));
    }
};

QTEST_GUILESS_MAIN(TstTvCmd)
#include "tst_tvcmd.moc"
