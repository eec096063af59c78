/*
 * Runs the case list of one mode: it loads and searches the rows and opens, deletes or exports
 * them. Loading and searching both go through verileri_yukle, which answers from a list kept in
 * memory when it can and from the store otherwise. The kept list is bound to a filter, a day and a
 * data version, and the last term with its matches is remembered so that a longer term has less to
 * search. Row methods take an index into model_ and reach the page through the callbacks in b_,
 * which are checked before use.
 */
#include "dosya_listesi_denetcisi.h"

#include "core/araclar/arsiv.h"
#include "core/araclar/excel_raporu.h"
#include "core/platform/platform.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dbmanager.h"

#include <QDebug>

namespace mirvelta {

namespace {

QString metin(const Metin& m) {
    return m.value_or(QString());
}

} // namespace

// baslik_ is read from model_, so model_ must stay declared before it in the class; members are
// initialised in declaration order.
DosyaListesiDenetcisi::DosyaListesiDenetcisi(std::function<DBManager&()> depo, const ModTanimi& mod,
                                             Baglantilar baglantilar)
    : depo_(std::move(depo)), b_(std::move(baglantilar)), model_(mod), baslik_(model_.tanim().ilk_baslik) {}

void DosyaListesiDenetcisi::on_show(const GecisVerisi& data) {
    // The model takes the new filter first, because the heading and the load below both read it
    // from there.
    model_.on_show(data);
    baslik_ = liste_basligi(model_.mod().mod, model_.filtre());
    if (tanim().aramayi_temizle) {
        arama_metni_.clear();
    }
    verileri_yukle();
}

// Any one difference forces a new read: another filter, a new day, a changed data version or a
// list kept without texts. A closed store also makes the list unusable, even if all else matches.
bool DosyaListesiDenetcisi::liste_gecerli(const DBManager& depo, const QDate& bugun) const {
    return liste_ && liste_->metinli && liste_filtresi_ == model_.filtre().deger && liste_gunu_ == bugun &&
           liste_->surum == depo.veri_surumu() && depo.durum() != DepoDurumu::Kapali;
}

// Reads straight from the store and leaves the kept list as it is. Returns false, with the table
// untouched, when the read fails.
bool DosyaListesiDenetcisi::depodan_yukle(const QString& term) {
    bool okundu = true;
    const QString& mod = model_.mod().metin;
    QList<DosyaListeSatiri> satirlar = term.isEmpty()
                                           ? depo().dosyalari_getir(model_.filtre(), {}, mod, &okundu)
                                           : depo().dosya_ara(model_.filtre(), term, mod, &okundu);
    if (!okundu) {
        // The store printed its line; the table keeps the rows of its last complete load.
        return false;
    }
    // The table no longer shows the matches in son_bulunan_, so the next search in memory must
    // start from the whole list.
    son_terim_.reset();
    model_.satirlari_ayarla(std::move(satirlar), saat().bugun());
    return true;
}

// Returns false only when a store read fails; a search without matches is a success with an empty
// table.
bool DosyaListesiDenetcisi::verileri_yukle(const QString& term) {
    const QString terim = term.trimmed();
    // Terms that cannot be searched in memory go to the store, whatever the state of the kept
    // list.
    if (!terim.isEmpty() && !DBManager::bellekte_aranir(terim)) {
        return depodan_yukle(term);
    }
    DBManager& d = depo();
    const QDate bugun = saat().bugun();
    if (!liste_gecerli(d, bugun)) {
        bool okundu = true;
        AranabilirListe liste = d.aranabilir_liste(model_.filtre(), model_.mod().metin, &okundu);
        if (!okundu) {
            return false;
        }
        // The list, its filter and its day are replaced together, since liste_gecerli compares
        // them as one. The old matches belong to the old list, so the last term is dropped too.
        liste_ = std::move(liste);
        liste_filtresi_ = model_.filtre().deger;
        liste_gunu_ = bugun;
        son_terim_.reset();
        if (!liste_->metinli) {
            // No kept texts: the rows stand as read; a search asks the store.
            if (!term.isEmpty()) {
                return depodan_yukle(term);
            }
            model_.satirlari_ayarla(liste_->satirlar, bugun);
            return true;
        }
    }
    if (terim.isEmpty()) {
        son_terim_.reset();
        model_.satirlari_ayarla(liste_->satirlar, bugun);
        return true;
    }
    // Every file a longer term finds holds the shorter one too.
    const bool daralt = son_terim_ && terim.contains(*son_terim_);
    son_bulunan_ = DBManager::bellekte_ara(*liste_, terim, daralt ? &son_bulunan_ : nullptr);
    son_terim_ = terim;
    model_.satirlari_ayarla(liste_->satirlar, son_bulunan_, bugun);
    return true;
}

// The text is kept as typed, while the search uses the term that arama_terimi derives from it for
// this mode.
void DosyaListesiDenetcisi::arama_yap(const QString& metin_) {
    arama_metni_ = metin_;
    verileri_yukle(arama_terimi(model_.mod().mod, metin_));
}

void DosyaListesiDenetcisi::detay_ac(int satir) {
    if (satir < 0 || satir >= model_.rowCount() || !b_.sayfa_goster) {
        return;
    }
    const qint64 id = model_.satir(satir).id;
    const ModTanimi& mod = model_.mod();
    // The two forms are what donus_hedefi tells apart on the way back: a page key with the filter
    // as its data, or the bare filter.
    const DetayGecisVerisi veri =
        tanim().detaya_sayfa_anahtari
            ? DetayGecisVerisi(id, mod.dosya_listesi, dosya_filtresi_verisi(model_.filtre()))
            : DetayGecisVerisi(id, model_.filtre());
    b_.sayfa_goster(mod.dosya_detay, veri.veri());
}

void DosyaListesiDenetcisi::klasor_ac(int satir) {
    if (satir < 0 || satir >= model_.rowCount()) {
        return;
    }
    const DosyaListeSatiri& s = model_.satir(satir);
    const QString& mod = model_.mod().metin;
    // Modes that do not ask use the number shown in the row and stop here; the others read the
    // case again by id, so a number changed since the list was loaded is respected.
    if (!tanim().klasor_yoksa_sor) {
        ArchiveManager::klasor_ac(metin(s.uzlastirma_no), mod);
        return;
    }
    const auto kayit = depo().dosya_getir(s.id);
    if (!kayit) {
        return;
    }
    const QString no = metin(kayit->uzlastirma_no);
    if (const auto bulunan = ArchiveManager::_klasor_bul_path(no, mod)) {
        platform::dosya_ac(*bulunan);
        return;
    }
    // A number that cleans to nothing names no folder of its own.
    if (no.isEmpty()) {
        hata(QStringLiteral("Dosyanın numarası yok; arşiv klasörü oluşturulamaz."));
        return;
    }
    // Checked before the question, so the user is not asked to create a folder whose number would
    // be refused.
    if (const auto numara = ArchiveManager::numara_hatasi(no)) {
        hata(*numara);
        return;
    }
    if (!b_.sor ||
        !b_.sor(QStringLiteral("Klasör Yok"), QStringLiteral("Klasör bulunamadı. Oluşturulsun mu?"),
                SoruTuru::Olagan)) {
        return;
    }
    ArchiveManager::klasor_olustur(no, metin(kayit->bassavcilik), {}, mod);
    // The path is looked up again after creation, and only a folder that is really found is
    // opened.
    if (const auto bulunan = ArchiveManager::_klasor_bul_path(no, mod)) {
        platform::dosya_ac(*bulunan);
    }
}

void DosyaListesiDenetcisi::hata(const QString& mesaj) {
    if (b_.bildir) {
        b_.bildir(MesajTuru::Hata, QStringLiteral("Hata"), mesaj);
    }
}

// Deletes in a fixed order: ask, read what the folder step needs, delete from the store, then
// remove the folder. Without a question callback nothing is deleted.
void DosyaListesiDenetcisi::dosya_sil(int satir) {
    if (satir < 0 || satir >= model_.rowCount()) {
        return;
    }
    // Id and number are copied before the question, so later steps do not depend on the row index
    // still meaning the same case.
    const qint64 id = model_.satir(satir).id;
    const QString gosterilen_no = metin(model_.satir(satir).uzlastirma_no);
    if (!b_.sor || !b_.sor(QStringLiteral("Tam Silme Onayı"),
                           gosterilen_no + QStringLiteral(" Numaralı dosyayı hem veritabanından hem de arşiv "
                                                          "klasöründen silmek istediğinize emin misiniz?"),
                           SoruTuru::Yikici)) {
        return;
    }
    const QString& onek = tanim().silme_hatasi_oneki;
    const QString& mod = model_.mod().metin;

    // The folder is found by the number stored for this case, and kept when another case file of the
    // mode has the same number: both are read before anything is deleted.
    const auto kayit = depo().dosya_getir(id);
    if (!kayit) {
        hata(onek + QStringLiteral("Dosya bulunamadı."));
        // The row shown has no case behind it any more, so the list is read again.
        verileri_yukle();
        return;
    }
    bool okundu = true;
    const QList<DosyaListeSatiri> hepsi = depo().dosyalari_getir(DosyaFiltresi::HEPSI, {}, mod, &okundu);
    if (!okundu) {
        hata(onek + QStringLiteral("Dosya listesi okunamadı."));
        return;
    }
    // Numbers of the mode's other cases, open and closed alike; klasor_sil receives them to tell
    // whether the folder also belongs to one of them.
    QStringList digerleri;
    for (const DosyaListeSatiri& s : hepsi) {
        if (s.id != id) {
            digerleri << metin(s.uzlastirma_no);
        }
    }

    // The store first, in one unit: a failure there leaves the case and its documents as they were.
    try {
        depo().dosya_sil_tamamen(id);
    } catch (const std::exception& e) {
        qWarning().noquote() << onek + QString::fromUtf8(e.what());
        hata(onek + QString::fromUtf8(e.what()));
        return;
    }

    // Then the folder; the case file stays deleted whatever happens here.
    const ArchiveManager::SilmeSonucu klasor =
        ArchiveManager::klasor_sil(metin(kayit->uzlastirma_no), mod, digerleri);
    // Asked after the deletion, so that a pending write error is added to the outcome message
    // instead of going unnoticed.
    const std::optional<QString> kayit_hatasi = depo().bekleyen_kayit_hatasi();
    const QString kayit_notu =
        kayit_hatasi ? QStringLiteral("\n\n") + DBManager::bellekte_tutuluyor_metni(*kayit_hatasi) : QString();
    if (!klasor.basarili) {
        const QString mesaj = QStringLiteral("Klasör silinemedi: ") + klasor.mesaj;
        qWarning().noquote() << mesaj;
        hata(mesaj + kayit_notu);
    } else if (b_.bildir) {
        b_.bildir(MesajTuru::Bilgi, QStringLiteral("Başarılı"),
                  (klasor.baskasina_ait ? QStringLiteral("Dosya silindi.\n") + klasor.mesaj
                                        : QStringLiteral("Dosya ve arşiv başarıyla silindi.")) +
                      kayit_notu);
    } else if (kayit_hatasi) {
        hata(QStringLiteral("Dosya silindi.") + kayit_notu);
    }
    // Reached after a folder failure as well, because the case has already left the store by then.
    verileri_yukle();
}

// An empty path, from a cancelled choice or a missing callback, ends the export without a message.
void DosyaListesiDenetcisi::export_excel() {
    const QString yol = b_.kayit_yolu_sor ? b_.kayit_yolu_sor() : QString();
    if (yol.isEmpty()) {
        return;
    }
    const QStringList baslik{QStringLiteral("Sıra"),          QStringLiteral("Soruşturma No"),
                             QStringLiteral("Uzlaştırma No"), QStringLiteral("Suç"),
                             QStringLiteral("Sonuç"),         QStringLiteral("Tutar"),
                             QStringLiteral("Durum")};
    QList<QVariantList> satirlar;
    satirlar.reserve(model_.rowCount());
    // Exports the rows the model holds now, in their order, so an active search limits the report
    // to its matches.
    for (int r = 0; r < model_.rowCount(); ++r) {
        const QStringList& m = model_.satir_metni(r);
        QVariantList satir;
        satir.reserve(m.size());
        // The first column holds the case id as a number; every other value is the text shown.
        satir << QVariant::fromValue<qint64>(model_.satir(r).id);
        for (qsizetype c = 1; c < m.size(); ++c) {
            satir << m.at(c);
        }
        satirlar << satir;
    }
    QString neden;
    if (!excel_raporu_yaz(yol, baslik, satirlar, &neden)) {
        qWarning().noquote() << QStringLiteral("Rapor yazılamadı: ") + neden;
        hata(neden);
        return;
    }
    if (b_.bildir) {
        b_.bildir(MesajTuru::Bilgi, QStringLiteral("Başarılı"), QStringLiteral("Rapor oluşturuldu."));
    }
}

} // namespace mirvelta
