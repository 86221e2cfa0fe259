/*
 * Asks which decoding to apply to a JSON reply in a three-button question box with local button
 * labels, and maps the button chosen to JsonReplyDecoding.
 */
#include "json/JsonDecodingDialog.h"

#include <QMessageBox>
#include <QPushButton>

namespace tvr {

JsonReplyDecoding AskJsonReplyDecoding(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("解析源码:"),
                    QStringLiteral("请选择解码类型：\n是：GBK解码\n否：UTF-8解码\n取消：UCS2解码"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    // Plain text format makes the message's line breaks show as written.
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    // Pressing Enter picks Yes, which keeps the reply as received.
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return JsonReplyDecoding::AsReceived;
        case QMessageBox::No:
            return JsonReplyDecoding::Utf8;
        default:
            return JsonReplyDecoding::UnicodeEscapes;
    }
}

}  // namespace tvr
