#pragma once
// The button looks shared by the detail pages, their parties panels and their pop-ups, as style sheets
// with the theme's fixed colours filled in.

#include "ui/bilesenler/renkler.h"

#include <QString>

namespace mirvelta::ui::detay_stili {

// Dark grey with white text.
inline QString gri_dugme() {
    return renkli(QStringLiteral(
        "QPushButton { background: {KOYU_DUGME}; color: {BEYAZ}; border: none; border-radius: 6px;"
        " padding: 2px 10px; }"
        "QPushButton:hover { background: {KOYU_DUGME_UZERI}; }"
        "QPushButton:disabled { background: {PASIF_DUGME}; color: {BEYAZ}; }"));
}

// Outlined in red with red text (back, close, delete).
inline QString kirmizi_cerceve() {
    return renkli(QStringLiteral(
        "QPushButton { background: transparent; color: {CIKIS_DUGMESI}; border: 2px solid {CIKIS_DUGMESI};"
        " border-radius: 6px; padding: 2px 10px; }"
        "QPushButton:hover { background: {CIKIS_DUGMESI_UZERI}; }"
        "QPushButton:disabled { color: {PASIF_DUGME}; border-color: {PASIF_DUGME}; }"));
}

// The WhatsApp green.
inline QString whatsapp_dugmesi() {
    return renkli(QStringLiteral(
        "QPushButton { background: {WHATSAPP}; color: {BEYAZ}; border: none; border-radius: 6px;"
        " padding: 2px 10px; }"
        "QPushButton:hover { background: {WHATSAPP_UZERI}; }"
        "QPushButton:disabled { background: {PASIF_DUGME}; }"));
}

} // namespace mirvelta::ui::detay_stili
