#ifndef SCRIPTEDSIMMODEL_H
#define SCRIPTEDSIMMODEL_H

#include "SimCamera.h"
#include "SimJpeg.h"
#include "SimModelV1.h"

#include <QtEndian>

#include <atomic>
#include <functional>
#include <memory>

// A version 1 simulated camera whose picture changes from request to request: the test says, before streaming,
// what the camera has for the n-th picture request, or switches the picture on and off while it streams.
class ScriptedSimModel : public SimModelV1
{
public:
    enum class Answer { Picture, NoPicture, Broken };

    explicit ScriptedSimModel(PictureKind kind) : SimModelV1(kind) {}

    // A camera on the bus with this model: Q-3zx (two pipe pairs) or Q-3t family (one pair, headerless).
    static std::shared_ptr<SimCamera> make(quint16 productId, ScriptedSimModel** model, const QSize& size = {64, 48})
    {
        const bool zx = productId == 0x15 || productId == 0x19;
        auto owned = std::make_unique<ScriptedSimModel>(zx ? PictureKind::WholeJpeg : PictureKind::Headerless);
        const QImage image = SimJpeg::testImage(size, productId);
        owned->good = zx ? SimJpeg::encode(image, 80) : SimJpeg::encodeForFixedHeader(image);
        owned->size = size;
        *model = owned.get();
        const auto descriptor = zx ? twoPairDescriptor(productId) : onePairDescriptor(productId);
        return std::make_shared<SimCamera>(descriptor, std::move(owned));
    }

    // A JPEG whose header is sound but that holds no picture data.
    static QByteArray brokenJpeg(const QByteArray& good)
    {
        const int sos = good.indexOf("\xFF\xDA");
        return good.left(sos) + QByteArray("\xFF\xD9", 2);
    }

    void onOutTransfer(SimCamera& camera, quint8 endpoint, const QByteArray& data) override
    {
        if (data.size() == 32
            && qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(data.constData()) + 8) == kPictureCode) {
            const int n = ++pictureRequests;
            lastArea =
                static_cast<int>(qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(data.constData()) + 12));
            const Answer answer = script ? script(n) : (hasPicture ? Answer::Picture : Answer::NoPicture);
            if (answer == Answer::Picture)
                setPicture(good, size);
            else if (answer == Answer::Broken)
                setPicture(brokenJpeg(good), size);
            else
                clearPicture();
            if (answer == Answer::NoPicture)
                ++emptyAnswers;
        }
        SimModelV1::onOutTransfer(camera, endpoint, data);
    }

    std::function<Answer(int n)> script; // set before the camera is used
    std::atomic<bool> hasPicture{true};
    std::atomic<int> pictureRequests{0};
    std::atomic<int> emptyAnswers{0};
    std::atomic<int> lastArea{-1};
    QByteArray good;
    QSize size;
};

#endif // SCRIPTEDSIMMODEL_H
