#include "dosya_listesi_modeli.h"

#include "core/veritabani/satir_sutunlari.h"

namespace mirvelta {

DosyaListesiModeli::DosyaListesiModeli(const ModTanimi& mod, QObject* parent)
    : QAbstractTableModel(parent), mod_(&mod) {}

void DosyaListesiModeli::sutunlari_ayarla(QList<Sutun> sutunlar) {
    beginResetModel();
    sutunlar_ = std::move(sutunlar);
    sutun_siralari_.clear();
    for (const Sutun& s : sutunlar_) {
        sutun_siralari_.append(sutun_tablosu<DosyaListeSatiri>().sira(s.alan));
    }
    endResetModel();
}

void DosyaListesiModeli::satirlari_ayarla(QList<DosyaListeSatiri> satirlar) {
    beginResetModel();
    satirlar_ = std::move(satirlar);
    endResetModel();
}

int DosyaListesiModeli::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(satirlar_.size());
}

int DosyaListesiModeli::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(sutunlar_.size());
}

QVariant DosyaListesiModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= satirlar_.size() || index.column() >= sutunlar_.size()) {
        return {};
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return sutun_tablosu<DosyaListeSatiri>().deger(satirlar_.at(index.row()),
                                                   sutun_siralari_.at(index.column()));
}

QVariant DosyaListesiModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= sutunlar_.size()) {
        return {};
    }
    return sutunlar_.at(section).baslik;
}

} // namespace mirvelta
