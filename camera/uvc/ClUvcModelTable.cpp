/*
 * Holds the fixed list of the maker's camera models and looks a model or one of its flags up by
 * product id; find and has scan the list in order.
 */
#include "ClUvcModelTable.h"

#include "TavoVendor.h"

const QList<UvcCameraModel>& ClUvcModelTable::models()
{
    // Built once on first use, so the pointers find returns stay valid for the rest of the
    // program.
    static const QList<UvcCameraModel> l_table{
        {UvcProduct::OB9, "OB-9", UvcDriverVariant::Ob9, 0},
        {UvcProduct::HJ5, "HJ-5", UvcDriverVariant::HjHk5,
         UVC_EXTENSION_UNIT | UVC_JSON_WRITES | UVC_CLEARS_RESOLUTION | UVC_REPLY_WHILE_OFF},
        {UvcProduct::NZ4, "NZ-4", UvcDriverVariant::Nz4,
         UVC_EXTENSION_UNIT | UVC_COLOR_MODE_CHAIN | UVC_NO_ZOOM | UVC_SILENT_DEFAULT_RESET},
        {UvcProduct::YV6, "YV-6", UvcDriverVariant::Yv6, 0},
    };
    return l_table;
}

const UvcCameraModel* ClUvcModelTable::find(int product)
{
    for (const UvcCameraModel& model : models()) {
        if (model.product == product)
            return &model;
    }
    return nullptr;
}

bool ClUvcModelTable::has(int product, UvcModelFlag flag)
{
    const UvcCameraModel* model = find(product);
    return model && model->has(flag);
}

QString ClUvcModelTable::idText(quint16 product)
{
    // Each id is padded with zeros to four lower-case hex digits, so product 0x21 ends in "0021".
    return QStringLiteral("%1%2").arg(kTavoVendorId, 4, 16, QLatin1Char('0')).arg(product, 4, 16, QLatin1Char('0'));
}
