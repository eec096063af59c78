/*
 * Turns the open files of a mode into the status page's card totals and table rows, and serves
 * those rows to a Qt view. durum_gorunumu_kur goes through the files once: each is added to the
 * totals, tagged by its days left and fee state, and only then tested against search and filter.
 * The page's inputs are prepared by the small functions for limit, card click and signature. The
 * resulting rows go to DurumTabloModeli through satirlari_ayarla, and its column order is shared
 * by headings, widths and data().
 */
#include "durum_analizi_modeli.h"

#include "core/araclar/ucret.h"
#include "core/araclar/yasal_sure.h"
#include "core/veritabani/dbmanager.h"

#include <cmath>

namespace mirvelta {

// These words also become part of the signature. There is no default case, so a compiler can warn
// when a new filter is not handled.
QString durum_filtresi_metni(DurumFiltresi f) {
    switch (f) {
    case DurumFiltresi::Kritik:
        return QStringLiteral("Kritik");
    case DurumFiltresi::Bekleyen:
        return QStringLiteral("Bekleyen");
    case DurumFiltresi::Tahsil:
        return QStringLiteral("Tahsil");
    case DurumFiltresi::Tumu:
        break;
    }
    return QStringLiteral("Tümü");
}

DurumFiltresi kart_tiklandi(DurumFiltresi aktif, DurumFiltresi kart) {
    return aktif == kart ? DurumFiltresi::Tumu : kart;
}

QString DurumGorunumu::kart_degeri(DurumFiltresi f) const {
    switch (f) {
    case DurumFiltresi::Tumu:
        return QString::number(acik);
    case DurumFiltresi::Kritik:
        return QString::number(kritik);
    case DurumFiltresi::Bekleyen:
        // Rounded to whole lira before formatting. In the default rounding mode a half goes to the
        // even neighbour: 2.5 gives 2 and 3.5 gives 4.
        return para_tl_kisa(std::nearbyint(bekleyen));
    case DurumFiltresi::Tahsil:
        return para_tl_kisa(std::nearbyint(tahsil));
    }
    return {};
}

int uyari_limiti_oku(const QString& metin) {
    const std::optional<double> d = tutar_oku(metin);
    // The size is tested before the cast, because converting a double beyond the range of int is
    // undefined. Past a billion either way the limit is 5, as for unreadable text.
    if (!d || std::fabs(*d) > 1e9) {
        return 5;
    }
    // Cuts towards zero: 7.9 gives 7 and -2.5 gives -2.
    return static_cast<int>(std::trunc(*d));
}

QString durum_aramasi_kucult(const QString& metin) {
    return metin.toLower();
}

QString durum_veri_imzasi(const QList<DosyaListeSatiri>& dosyalar, DurumFiltresi filtre, const QString& arama,
                          CalismaModu mod) {
    const qint64 son_id = dosyalar.isEmpty() ? 0 : dosyalar.last().id;
    return QStringLiteral("%1_%2_%3_%4_%5")
        .arg(dosyalar.size())
        .arg(son_id)
        .arg(durum_filtresi_metni(filtre), arama, mod_metni(mod));
}

DurumGorunumu durum_gorunumu_kur(const QList<DosyaListeSatiri>& dosyalar, int uyari_limiti,
                                 DurumFiltresi filtre, const QString& arama, CalismaModu mod,
                                 const QString& imza, QDate bugun) {
    DurumGorunumu g;
    g.imza = imza;
    g.baslik = QStringLiteral("DURUM ANALİZİ (%1)").arg(mod_tanimi(mod).buyuk_metin);
    const QString aranan = durum_aramasi_kucult(arama);
    for (const DosyaListeSatiri& d : dosyalar) {
        const double ucret = DBManager::_parse_money(d.ucret_miktari ? QVariant(*d.ucret_miktari) : QVariant());
        QString ucret_durumu = d.ucret_durumu.value_or(QString());
        // A missing or empty fee state counts as waiting, so its fee goes into the waiting sum.
        if (ucret_durumu.isEmpty()) {
            ucret_durumu = QStringLiteral("Bekliyor");
        }
        const bool odendi = ucret_durumu == QStringLiteral("Ödendi");
        const bool bekliyor = ucret_durumu == QLatin1String("Bekliyor");
        // Counts and sums are taken before any `continue`, so the cards show the same totals
        // whatever is searched or filtered.
        ++g.acik;
        // A state other than these two adds to neither sum.
        if (bekliyor) {
            g.bekleyen += ucret;
        } else if (odendi) {
            g.tahsil += ucret;
        }
        const KalanSure ks = kalan_sure_hesapla(d.gorevlendirme_tarihi.value_or(QString()), d.ek_sure_1.value_or(0),
                                                d.ek_sure_2.value_or(0), mod_metni(mod),
                                                d.arabulucu_turu.value_or(QString()), bugun);
        DurumSatiri s;
        s.id = d.id;
        s.dosya_no = d.uzlastirma_no.value_or(QString());
        s.gorev_tarihi = d.gorevlendirme_tarihi.value_or(QString());
        s.asama = ks.asama;
        // The overdue test must come first, since a negative number is also below a positive
        // limit. With limit 5, -2 days is overdue, 4 is under the limit, 5 to 14 get the warning
        // tag and 15 is normal.
        if (ks.gun < 0) {
            s.kalan_metni = QStringLiteral("⚠️ %1 GÜN (GEÇTİ)").arg(ks.gun);
            s.etiket = DurumEtiketi::Kritik;
        } else if (ks.gun < uyari_limiti) {
            s.kalan_metni = QStringLiteral("🔥 %1 Gün Kaldı").arg(ks.gun);
            s.etiket = DurumEtiketi::Kritik;
        } else {
            s.kalan_metni = QString::number(ks.gun);
            s.etiket = ks.gun < uyari_limiti + 10 ? DurumEtiketi::Uyari : DurumEtiketi::Normal;
        }
        // Counted before the next step replaces the tag of a collected file.
        if (s.etiket == DurumEtiketi::Kritik) {
            ++g.kritik;
        }
        if (odendi) {
            s.etiket = DurumEtiketi::Basari;
        }
        // The search covers file number, stage and the stored fee state, not the text shown in the
        // last column: "ödendi" finds a collected file. An empty search lets every row through.
        if (!aranan.isEmpty()) {
            const QString kaynak =
                durum_aramasi_kucult(QStringLiteral("%1 %2 %3").arg(s.dosya_no, s.asama, ucret_durumu));
            if (!kaynak.contains(aranan)) {
                continue;
            }
        }
        bool listede = true;
        switch (filtre) {
        case DurumFiltresi::Tumu:
            break;
        case DurumFiltresi::Kritik:
            // Tests the tag after a collected fee has replaced it, so such a file is not listed
            // under this filter even when it is overdue.
            listede = s.etiket == DurumEtiketi::Kritik;
            break;
        case DurumFiltresi::Bekleyen:
            listede = bekliyor;
            break;
        case DurumFiltresi::Tahsil:
            listede = odendi;
            break;
        }
        if (!listede) {
            continue;
        }
        s.ucret_metni = para_tl_kisa(ucret);
        s.durum_metni = odendi ? QStringLiteral("✅ Tahsil Edildi") : QStringLiteral("⏳ Bekliyor");
        g.satirlar.append(s);
    }
    return g;
}

// Position 0 belongs to the id column, which has no heading text. The order must stay that of
// genislikler() and of the switch in data().
const QStringList& DurumTabloModeli::basliklar() {
    static const QStringList b{QString(),
                               QStringLiteral("Dosya No"),
                               QStringLiteral("Görev Tarihi"),
                               QStringLiteral("Mevcut Aşama"),
                               QStringLiteral("Kalan Süre"),
                               QStringLiteral("Ücret"),
                               QStringLiteral("Durum")};
    return b;
}

const QList<int>& DurumTabloModeli::genislikler() {
    static const QList<int> g{0, 130, 100, 160, 120, 100, 110};
    return g;
}

void DurumTabloModeli::satirlari_ayarla(QList<DurumSatiri> satirlar) {
    beginResetModel();
    satirlar_ = std::move(satirlar);
    endResetModel();
}

int DurumTabloModeli::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(satirlar_.size());
}

int DurumTabloModeli::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(basliklar().size());
}

QVariant DurumTabloModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= satirlar_.size()) {
        return {};
    }
    const DurumSatiri& s = satirlar_.at(index.row());
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignCenter);
    }
    // The tag is the same in every column, so a view can colour a whole row from any of its cells.
    if (role == EtiketRolu) {
        return static_cast<int>(s.etiket);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
    case 0:
        // The id is given as a number and not as text, so that it can be read back from this
        // column.
        return s.id;
    case 1:
        return s.dosya_no;
    case 2:
        return s.gorev_tarihi;
    case 3:
        return s.asama;
    case 4:
        return s.kalan_metni;
    case 5:
        return s.ucret_metni;
    case 6:
        return s.durum_metni;
    default:
        return {};
    }
}

QVariant DurumTabloModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= basliklar().size()) {
        return {};
    }
    return basliklar().at(section);
}

} // namespace mirvelta
