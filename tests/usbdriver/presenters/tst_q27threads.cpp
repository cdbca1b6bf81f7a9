// The Q-27 presenter used from two threads under one command mutex, as the controller uses it, and the
// simulated camera's check that no two exchanges are in flight on one pipe pair at once.
#include "ClCmdV2Catalogue.h"
#include "Q27Rig.h"
#include "SimJpeg.h"

#include <QtTest>

#include <future>
#include <mutex>
#include <thread>

class TstQ27Threads : public QObject
{
    Q_OBJECT
private slots:
    void picturesAndCommandsUnderOneMutex()
    {
        Q27Rig rig;
        const QByteArray jpeg = SimJpeg::encode(SimJpeg::testImage(QSize(64, 48)), 80) + QByteArray(300000, 'p');
        rig.model->setPictureV2(jpeg);
        rig.model->version1().setPicture(jpeg, QSize(64, 48));
        rig.model->setStatusValue(0x431E, 42);
        std::mutex command;
        int pictureFailures = 0;
        int commandFailures = 0;
        std::thread source([&] {
            for (int i = 0; i < 20; ++i) {
                std::lock_guard<std::mutex> g(command);
                QVariant p = QStringList{"1", "80"};
                if (rig.presenter->CommandPresenter(i % 2 ? 600 : 100, p) != 0 || p.toByteArray() != jpeg)
                    ++pictureFailures;
            }
        });
        for (int i = 0; i < 40; ++i) {
            std::lock_guard<std::mutex> g(command);
            QVariant p;
            if (rig.presenter->CommandPresenter(904, p) != 0 || p.toUInt() != 42u)
                ++commandFailures;
        }
        source.join();
        QCOMPARE(pictureFailures, 0);
        QCOMPARE(commandFailures, 0);
        QVERIFY2(rig.model->violations().isEmpty(), qPrintable(rig.model->violations().join("; ")));
    }

    void overlappingExchangesAreCaught()
    {
        Q27Rig rig;
        // One thread sends a request and leaves its reply unread; another thread then uses the same pair
        // while the first is still alive.
        std::promise<void> sent;
        std::promise<void> done;
        std::thread first([&] {
            QDataStream s(rig.presenter.get());
            rig.presenter->currentCommand = 904;
            s << ClZoomStatusCmdV2();
            sent.set_value();
            done.get_future().wait();
        });
        sent.get_future().wait();
        std::thread second([&] {
            QVariant p;
            rig.presenter->CommandPresenter(918, p);
        });
        second.join();
        done.set_value();
        first.join();
        QVERIFY(rig.model->violations().contains(QStringLiteral("two exchanges at once on pair 1")));
    }
};

QTEST_GUILESS_MAIN(TstQ27Threads)
#include "tst_q27threads.moc"
