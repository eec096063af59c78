// The detail pages on real widgets with a fake shell and a store of their own: filling and saving the card,
// the back button, the close button and closing, the remembered party and a three-row selection, a missing
// file and a file of the other mode, the deadline-and-fee and expense dialogs, the calendar export, the
// date rule on focus-out, the WhatsApp recipient choice and the seam of the document pane.
#include "../core/depo_ornekleri.h"
#include "core/araclar/arsiv.h"
#include "core/platform/platform.h"
#include "core/veritabani/dbmanager.h"
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "support/qt_yazdir.h"
#include "support/sabit_saat.h"
#include "ui/arabuluculuk/sayfalar_detay_arb.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/modern_confirm.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/tema.h"
#include "ui/bilesenler/whatsapp_popup.h"
#include "ui/evrak_paneli/evrak_okuyucu.h"
#include "ui/mod_sayfalari/detay_pencereleri.h"
#include "ui/mod_sayfalari/mod_taraf_paneli.h"
#include "ui/uzlastirma/sayfalar_detay_uzl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;
using namespace mirvelta::test;

namespace {

// Deleting through deleteLater() only posts an event, and processEvents() alone does not deliver
// DeferredDelete outside a running event loop, so those events are sent explicitly, for all
// receivers. The second call then runs whatever the deletions and closings have posted. After
// bosalt() a pointer to a closed window may dangle, so tests look the window up again.
void bosalt() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Gives the visible top-level windows of type T. The visibility test leaves out windows that are
// closed but still waiting for deletion. The pointers are not owned, and the list is empty when
// nothing matches, which is why callers check the size first or use value(0) and test for null.
template <typename T> QList<T*> ust_pencereler() {
    QList<T*> l;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<T*>(w); t != nullptr && t->isVisible()) {
            l << t;
        }
    }
    return l;
}

// Gives each test a shown main window, a store, a fake shell and a recording file opener. Pages
// are local unique_ptr objects in the test body, so they are destroyed before TearDown deletes the
// main window they were built with.
class DetaySayfasi : public ::testing::Test {
protected:
    void SetUp() override {
        Tema::ornek().uygula(QStringLiteral("light"));
        ana_ = new QWidget();
        ana_->resize(1400, 900);
        ana_->show();
        // A failed ASSERT here skips the test body but TearDown still runs, so the clean-up has to
        // cope with a half-finished set-up.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ana_));
        ana_pencere_ayarla(ana_);
        // Replaces the system's opener, so no outside program starts: the path is noted and
        // success is reported. The lambda holds this, so it has to be taken out again before the
        // fixture is gone.
        platform::acici_ayarla([this](const QString& h, bool) {
            acilanlar_ << h;
            return true;
        });
    }
    void TearDown() override {
        platform::acici_sifirla();
        // Closes the dialogs a test left open, so that ust_pencereler() in the next test does not
        // find them. The main window is skipped because it is deleted explicitly below.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != ana_ && w->isVisible()) {
                w->close();
            }
        }
        // The registered main window is cleared before the widget is deleted, so that no later
        // lookup gets a dangling pointer.
        ana_pencere_ayarla(nullptr);
        delete ana_.data();
        bosalt();
    }

    // Builds a page of type S and shows it. On the first call the constructor runs before the
    // shell has its store; the store is in place before any on_show(). The name is also that of
    // the namespace sayfa, which stays reachable because lookup in front of :: ignores functions.
    template <typename S> std::unique_ptr<S> sayfa() {
        auto s = std::make_unique<S>(ana_, &kabuk_);
        kabuk_.sahte_depo = &depo_;
        s->resize(1300, 850);
        s->show();
        return s;
    }

    // The message cards over the main window as "title|message", oldest first; each read closes them.
    // The open message cards, on the main window or over one of its windows, each closed once read.
    QStringList kartlar() {
        QStringList l;
        for (ModernAlert* a : ana_->findChildren<ModernAlert*>()) {
            // A closed card stays a child of its window until its deferred deletion, so without
            // this check it could be read a second time. findChildren() searches recursively,
            // which is how cards over a dialog of the main window are found too.
            if (!a->kapatildi()) {
                l << a->title_label()->text() + QLatin1Char('|') + a->mesaj_label()->text();
                a->kapat();
            }
        }
        bosalt();
        return l;
    }

    // Answers the next yes-or-no question.
    void yanitla(bool evet) {
        // Has to be called before the step that asks: that step waits for its answer, and the
        // timer fires during the wait. One open question is answered per call, and if none is open
        // when the timer fires, nothing happens. With ana_ as context the timer is dropped if the
        // window goes first.
        QTimer::singleShot(20, ana_, [this, evet] {
            for (ModernConfirm* c : ana_->findChildren<ModernConfirm*>()) {
                if (!c->kapatildi()) {
                    evet ? c->evet() : c->hayir();
                    return;
                }
            }
        });
    }

    // Looks up a card field by its key. An unknown key gives a null pointer, which the tests
    // dereference unchecked, so the key must be one that the page has registered.
    static QLineEdit* alan(ModDosyaDetaySayfasi& s, const char* ad) {
        return s.detay_entries.value(QString::fromLatin1(ad));
    }

    // Members are built in this order and destroyed in reverse, so ortam_ exists before the store
    // and the shell and outlives both.
    GeciciOrtam ortam_;
    DBManager depo_;
    SahteKabuk kabuk_;
    // A QPointer turns null if the window is destroyed elsewhere, and the delete in TearDown is
    // then harmless.
    QPointer<QWidget> ana_;
    QStringList acilanlar_;
};

} // namespace

TEST_F(DetaySayfasi, ArabuluculukKartiGeriVeKaydet) {
    DosyaKaydi d = ornek_dosya(QStringLiteral("2024/500"), MOD_ARABULUCULUK);
    // The subject is stored in esas_no here but appears in the field "suc". Saving moves it:
    // afterwards the column suc holds the text and esas_no is empty. The older type "İş Hukuku" is
    // likewise shown, and then stored, as "İşçi işveren uyuşmazlıkları".
    d.esas_no = QStringLiteral("İşe iade");
    d.arabulucu_turu = QStringLiteral("İş Hukuku");
    const qint64 id = depo_.dosya_ekle(d);
    depo_.taraf_ekle(id, ornek_taraf(QStringLiteral("Ali")));
    auto s = sayfa<ArbDosyaDetaySayfasi>();
    EXPECT_FALSE(s->aktif_dosya_id);
    EXPECT_FALSE(s->btn_kapat->isVisibleTo(s.get()));
    ASSERT_NE(s->tree, nullptr);
    EXPECT_EQ(s->tree, s->panel_taraflar->tree);

    // The transfer value carries the file id, the page to return to and that page's filter.
    // geri_don() hands the last two back to the shell unchanged, so the user lands on the "Kapalı"
    // list again.
    s->on_show(DetayGecisVerisi(id, sayfa::ArbDosyalarimSayfasi, QStringLiteral("Kapalı")).veri());
    EXPECT_EQ(s->aktif_dosya_id, id);
    EXPECT_EQ(alan(*s, "suc")->text(), QStringLiteral("İşe iade"));
    EXPECT_EQ(s->kart().sonuc, QStringLiteral("Açık"));
    EXPECT_EQ(s->kart().arb_turu, QStringLiteral("İşçi işveren uyuşmazlıkları"));
    EXPECT_EQ(s->tree->model()->rowCount(), 1);
    EXPECT_TRUE(s->btn_kaydet->isEnabled());
    s->geri_don();
    ASSERT_FALSE(kabuk_.gosterilenler.isEmpty());
    EXPECT_EQ(kabuk_.gosterilenler.last().first, sayfa::ArbDosyalarimSayfasi);
    EXPECT_EQ(kabuk_.gosterilenler.last().second, QVariant(QStringLiteral("Kapalı")));

    // The close button comes with the first character of the closing date and goes with only spaces.
    QLineEdit* kapanma = alan(*s, "kapanma_tarihi");
    // Typed as a key press instead of set, to show that the button reacts to the first character,
    // well before the text is a valid date.
    QTest::keyClicks(kapanma, QStringLiteral("0"));
    EXPECT_TRUE(s->btn_kapat->isVisibleTo(s.get()));
    kapanma->setText(QStringLiteral("   "));
    EXPECT_FALSE(s->btn_kapat->isVisibleTo(s.get()));
    // Entered without dots: the save stores 01.02.2024 while the field keeps the eight digits.
    kapanma->setText(QStringLiteral("01022024"));

    ASSERT_TRUE(s->dosya_guncelle());
    EXPECT_EQ(kartlar(), QStringList{QStringLiteral("Başarılı|Arabuluculuk dosyası güncellendi.")});
    EXPECT_EQ(kabuk_.yenilenenler, QList<SayfaAnahtari>{sayfa::ArbDosyalarimSayfasi});
    const DosyaDetaySatiri r = *depo_.dosya_detay_getir(id).first;
    EXPECT_EQ(r.suc, QStringLiteral("İşe iade"));
    EXPECT_EQ(r.esas_no, QStringLiteral(""));
    EXPECT_EQ(r.kapanma_tarihi, QStringLiteral("01.02.2024"));
    EXPECT_EQ(r.arabulucu_turu, QStringLiteral("İşçi işveren uyuşmazlıkları"));
    EXPECT_EQ(r.sonuc, QStringLiteral("Açık"));
    EXPECT_EQ(kapanma->text(), QStringLiteral("01022024")); // the save does not rewrite the field

    // Choosing the empty result stores empty text, shown again as "Açık".
    s->cmb_sonuc->setCurrentIndex(0);
    // The argument true makes the save silent: it still returns true and writes the row, but shows
    // no card.
    ASSERT_TRUE(s->dosya_guncelle(true));
    EXPECT_TRUE(kartlar().isEmpty());
    EXPECT_EQ(depo_.dosya_detay_getir(id).first->sonuc, QStringLiteral(""));
    // A bare id brings no return target, so going back uses the default list with the open filter,
    // not the "Kapalı" left over from the first visit.
    s->on_show(id);
    EXPECT_EQ(s->kart().sonuc, QStringLiteral("Açık"));
    s->geri_don();
    EXPECT_EQ(kabuk_.gosterilenler.last().first, sayfa::ArbDosyalarimSayfasi);
    EXPECT_EQ(kabuk_.gosterilenler.last().second, QVariant(DosyaFiltresi::ACIK));

    // What the document panel reads: the screen as it stands, saved or not.
    alan(*s, "uzlastirma_no")->setText(QStringLiteral("düzenlendi"));
    const auto v = s->evrak_verisi();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->aktif_dosya_id, id);
    EXPECT_EQ(v->detay_entries.value("uzlastirma_no"), QStringLiteral("düzenlendi"));
    EXPECT_EQ(v->cmb_arb_turu_detay, QStringLiteral("İşçi işveren uyuşmazlıkları"));
    EXPECT_TRUE(v->secili_taraflar.isEmpty());

    // The panel's read interface gives the same snapshot and signals when the shown file changes.
    EXPECT_EQ(s->evrak_okuyucu()->evrak_verisi()->detay_entries, v->detay_entries);
    // The spy is created after the earlier loads, so it counts only what the next on_show() emits.
    // At least one signal is required, not exactly one. An empty QVariant leaves the page without
    // a file, and the reader then returns no snapshot.
    QSignalSpy degisti(s->evrak_okuyucu(), &EvrakOkuyucu::gosterilen_dosya_degisti);
    s->on_show(QVariant());
    EXPECT_GE(degisti.size(), 1);
    EXPECT_FALSE(s->evrak_okuyucu()->evrak_verisi());
}

TEST_F(DetaySayfasi, HatirlananKisiVeUcSatirSecimi) {
    const qint64 a = depo_.dosya_ekle(ornek_dosya(QStringLiteral("A")));
    const qint64 b = depo_.dosya_ekle(ornek_dosya(QStringLiteral("B")));
    // These names hold non-ASCII letters and need fromUtf8(); the Latin-1 conversion in alan() is
    // enough for its plain ASCII keys.
    for (const char* ad : {"Bir", "İki", "Üç"}) {
        depo_.taraf_ekle(a, ornek_taraf(QString::fromUtf8(ad)));
    }
    auto s = sayfa<DosyaDetaySayfasi>();
    ModTarafYonetimiPaneli* p = s->panel_taraflar;
    s->on_show(DetayGecisVerisi(a, DosyaFiltresi(DosyaFiltresi::HEPSI)).veri());
    ASSERT_EQ(s->tree->model()->rowCount(), 3);

    // Three rows selected: the form shows the first, the document read lists all three, SİL takes the first.
    s->tree->selectAll();
    auto* ad = qobject_cast<QLineEdit*>(p->taraf_ent.value(QStringLiteral("ad_soyad")));
    EXPECT_EQ(ad->text(), QStringLiteral("Bir"));
    const auto v = s->evrak_verisi();
    ASSERT_TRUE(v);
    ASSERT_EQ(v->secili_taraflar.size(), 3);
    // In degerler, index 1 is the party's role and index 2 the name.
    EXPECT_EQ(v->secili_taraflar.at(1).degerler.value(2), QStringLiteral("İki"));
    EXPECT_EQ(v->secili_taraflar.at(0).degerler.value(1), QStringLiteral("Müşteki"));
    // The answer is queued first because kisi_sil() does not return until its question is
    // answered.
    yanitla(true);
    p->kisi_sil();
    auto kalan = depo_.dosya_detay_getir(a).second;
    ASSERT_EQ(kalan.size(), 2);
    EXPECT_EQ(kalan.first().ad_soyad, QStringLiteral("İki"));
    EXPECT_TRUE(ad->text().isEmpty());

    // Select in file A, load file B: the form is emptied, GÜNCELLE and SİL do not touch A's party.
    s->tree->selectRow(0);
    // The selection is made in A and the name is edited but not saved. If the remembered party id
    // survived the change of file, an update or a delete started from B would hit A's row.
    ASSERT_TRUE(p->secili_taraf_id());
    ad->setText(QStringLiteral("Değişti"));
    s->on_show(b);
    EXPECT_EQ(s->tree->model()->rowCount(), 0);
    EXPECT_FALSE(p->secili_taraf_id());
    // Inside this loop the variable alan hides the fixture's helper of the same name. as_const
    // keeps the range-for from detaching the shared container.
    for (QWidget* alan : std::as_const(p->taraf_ent)) {
        if (auto* e = qobject_cast<QLineEdit*>(alan)) {
            EXPECT_TRUE(e->text().isEmpty()) << alan->objectName().toStdString();
        }
    }
    // Within one file the form is kept: shown again, B keeps what was typed.
    ad->setText(QStringLiteral("Değişti"));
    s->on_show(b);
    EXPECT_EQ(ad->text(), QStringLiteral("Değişti"));
    p->kisi_guncelle();
    EXPECT_EQ(kartlar(), QStringList{QStringLiteral("Uyarı|Güncellenecek kişiyi seçiniz.")});
    // No answer is queued: with nobody selected the delete has to return without asking, otherwise
    // this call would wait for a reply that never comes.
    p->kisi_sil();
    EXPECT_EQ(depo_.dosya_detay_getir(a).second.first().ad_soyad, QStringLiteral("İki"));
    // A party added now belongs to the shown file.
    p->kisi_ekle();
    ASSERT_EQ(depo_.dosya_detay_getir(b).second.size(), 1);
    EXPECT_EQ(depo_.dosya_detay_getir(b).second.first().ad_soyad, QStringLiteral("Değişti"));
    EXPECT_EQ(depo_.dosya_detay_getir(a).second.size(), 2);

    // WhatsApp without a row, and with an empty phone.
    s->tree->clearSelection();
    p->wa_gonder();
    EXPECT_EQ(kartlar(), QStringList{QStringLiteral("Uyarı|Lütfen listeden bir kişi seçin.")});
    // The party added above has no phone because the form had been emptied, so the message ends
    // right after its colon.
    s->tree->selectRow(0);
    p->wa_gonder();
    EXPECT_EQ(kartlar(), QStringList{QStringLiteral("Hata|Geçersiz telefon numarası: ")});
}

TEST_F(DetaySayfasi, DosyaYokVeBaskaModunDosyasi) {
    const qint64 a = depo_.dosya_ekle(ornek_dosya(QStringLiteral("A")));
    depo_.taraf_ekle(a, ornek_taraf(QStringLiteral("Ali")));
    auto s = sayfa<DosyaDetaySayfasi>();
    s->on_show(a);
    s->tree->selectRow(0);
    // The closing date is set so that the close button is visible beforehand; its disappearance
    // after the next load then proves something.
    alan(*s, "kapanma_tarihi")->setText(QStringLiteral("01.01.2025"));
    ASSERT_TRUE(s->btn_kapat->isVisibleTo(s.get()));

    // An id with no stored row: everything emptied and disabled, nothing of A can be saved under it.
    s->on_show(QVariantList{999, sayfa::DurumlarimSayfasi});
    EXPECT_EQ(s->aktif_dosya_id, 999);
    EXPECT_TRUE(alan(*s, "uzlastirma_no")->text().isEmpty());
    EXPECT_EQ(s->tree->model()->rowCount(), 0);
    EXPECT_FALSE(s->panel_taraflar->secili_taraf_id());
    EXPECT_TRUE(qobject_cast<QLineEdit*>(s->panel_taraflar->taraf_ent.value(QStringLiteral("ad_soyad")))
                    ->text()
                    .isEmpty());
    EXPECT_EQ(s->lbl_durum->text(), QStringLiteral("Dosya bulunamadı"));
    EXPECT_TRUE(s->lbl_durum->isVisibleTo(s.get()));
    for (QPushButton* b : {s->btn_kaydet, s->btn_sure, s->btn_takvim, s->btn_not, s->btn_notlar,
                           s->btn_masraf, s->btn_klasor, s->panel_taraflar->btn_ekle}) {
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    }
    EXPECT_FALSE(s->btn_kapat->isVisibleTo(s.get()));
    EXPECT_FALSE(s->evrak_verisi());
    EXPECT_FALSE(s->panel_evraklar->isEnabled());
    EXPECT_FALSE(s->dosya_guncelle());
    s->geri_don();
    EXPECT_EQ(kabuk_.gosterilenler.last().first, sayfa::DurumlarimSayfasi);

    // A read that fails: the same state.
    s->on_show(a);
    EXPECT_TRUE(s->dosya_gosteriliyor());
    // Renaming the party table makes the load fail although the file row still exists. The card
    // has to be emptied as a whole, not left with half of a file, and the label gives a reading
    // error instead of "not found". The table is renamed back below because the later loads need
    // it.
    depo_.calistir(QStringLiteral("ALTER TABLE taraflar RENAME TO taraflar_eski"));
    s->on_show(a);
    EXPECT_FALSE(s->dosya_gosteriliyor());
    EXPECT_TRUE(s->lbl_durum->text().startsWith(QStringLiteral("Dosya okunamadı: ")));
    EXPECT_TRUE(alan(*s, "uzlastirma_no")->text().isEmpty());
    depo_.calistir(QStringLiteral("ALTER TABLE taraflar_eski RENAME TO taraflar"));

    // A mediation file on the conciliation page: shown read-only, never saved from here.
    DosyaKaydi md = ornek_dosya(QStringLiteral("M1"), MOD_ARABULUCULUK);
    // These two values are mediation data. They are compared after the refused save, since a save
    // from this page could otherwise overwrite them.
    md.basvuru_tarihi = QStringLiteral("02.03.2025");
    md.arabulucu_turu = QStringLiteral("Ticari uyuşmazlıklar");
    const qint64 m = depo_.dosya_ekle(md);
    s->on_show(m);
    EXPECT_EQ(alan(*s, "uzlastirma_no")->text(), QStringLiteral("M1"));
    EXPECT_TRUE(alan(*s, "uzlastirma_no")->isReadOnly());
    EXPECT_TRUE(s->lbl_durum->text().contains(QStringLiteral("Arabuluculuk")));
    EXPECT_FALSE(s->btn_kaydet->isEnabled());
    // Notes stay available for a file of the other mode while saving and the document snapshot are
    // refused. notlarim() passes the id on as text.
    EXPECT_TRUE(s->btn_notlar->isEnabled());
    EXPECT_FALSE(s->dosya_guncelle());
    EXPECT_FALSE(s->evrak_verisi());
    const DosyaDetaySatiri r = *depo_.dosya_detay_getir(m).first;
    EXPECT_EQ(r.basvuru_tarihi, QStringLiteral("02.03.2025"));
    EXPECT_EQ(r.arabulucu_turu, QStringLiteral("Ticari uyuşmazlıklar"));
    s->notlarim();
    EXPECT_EQ(kabuk_.gosterilenler.last().first, sayfa::NotlarimSayfasi);
    EXPECT_EQ(kabuk_.gosterilenler.last().second.toString(), QString::number(m));
}

TEST_F(DetaySayfasi, KapatmaVeArsiv) {
    // Pins the clock to 14 January 2025, because closing fills an empty closing date with today:
    // 14.01.2025 is expected in both the row and the field. It has to stay alive for the whole
    // test.
    SabitSaat saat(QDateTime(QDate(2025, 1, 14), QTime(9, 30)));
    const qint64 id = depo_.dosya_ekle(ornek_dosya(QStringLiteral("2024/7")));
    const auto klasor = ArchiveManager::klasor_olustur(QStringLiteral("2024/7"), QStringLiteral("Ankara"));
    ASSERT_TRUE(klasor);
    auto s = sayfa<DosyaDetaySayfasi>();
    s->on_show(id);

    // "No" changes nothing.
    yanitla(false);
    // Refused at the question: neither the status nor the folder may change, so the question has
    // to come before the first write.
    s->dosya_kapat();
    EXPECT_EQ(depo_.dosya_detay_getir(id).first->durum, QStringLiteral("Açık"));
    EXPECT_TRUE(QFileInfo(*klasor).isDir());

    // An unsaved edit. Closing also saves the card, so this text must be in the row afterwards.
    alan(*s, "suc")->setText(QStringLiteral("Tehdit"));
    yanitla(true);
    s->dosya_kapat();
    const QStringList k = kartlar();
    ASSERT_EQ(k.size(), 1);
    // Just the start is compared, since the path of the archived folder follows.
    EXPECT_TRUE(k.first().startsWith(QStringLiteral("Tamam|Dosya arşive taşındı:\n")));
    const DosyaDetaySatiri r = *depo_.dosya_detay_getir(id).first;
    EXPECT_EQ(r.durum, QStringLiteral("Kapalı"));
    EXPECT_EQ(r.kapanma_tarihi, QStringLiteral("14.01.2025"));
    EXPECT_EQ(r.suc, QStringLiteral("Tehdit"));
    EXPECT_EQ(alan(*s, "kapanma_tarihi")->text(), QStringLiteral("14.01.2025"));
    EXPECT_FALSE(QFileInfo::exists(*klasor));
    EXPECT_EQ(kabuk_.gosterilenler.last().first, sayfa::DosyalarimSayfasi);
    EXPECT_EQ(kabuk_.gosterilenler.last().second, QVariant(DosyaFiltresi::ACIK));

    // A save that fails: "Hata" with the reason, nothing moved, the page stays.
    const qint64 b = depo_.dosya_ekle(ornek_dosya(QStringLiteral("2024/8")));
    const auto kb = ArchiveManager::klasor_olustur(QStringLiteral("2024/8"), QStringLiteral("Ankara"));
    s->on_show(b);
    // The trigger makes updates of dosyalar fail from here on. It is never dropped because the
    // store ends with this test.
    hata_tetikleyici(depo_, QStringLiteral("kapatma_yok"), QStringLiteral("BEFORE UPDATE ON dosyalar"));
    // The count is compared, not the last entry: the last entry is already the list page from the
    // first closing and would not reveal a second jump.
    const int gosterilen = kabuk_.gosterilenler.size();
    yanitla(true);
    s->dosya_kapat();
    const QStringList h = kartlar();
    ASSERT_EQ(h.size(), 1);
    EXPECT_TRUE(h.first().startsWith(QStringLiteral("Hata|")));
    EXPECT_TRUE(QFileInfo(*kb).isDir());
    EXPECT_EQ(kabuk_.gosterilenler.size(), gosterilen);
    // The closing date stays out of the field when the save fails, so the card does not look
    // closed while the row is still open.
    EXPECT_TRUE(alan(*s, "kapanma_tarihi")->text().isEmpty());
}

TEST_F(DetaySayfasi, SureUcretPenceresi) {
    const qint64 id = depo_.dosya_ekle(ornek_dosya(QStringLiteral("1")));
    // Sets by SQL a state that the dialog does not allow: the second extension without the first.
    // The page keeps the stored 1, but the dialog shows the second box unticked and disabled
    // because it depends on the first.
    depo_.calistir(QStringLiteral("UPDATE dosyalar SET ek_sure_1 = 0, ek_sure_2 = 1 WHERE id = ?"), {id});
    auto s = sayfa<DosyaDetaySayfasi>();
    s->on_show(id);
    EXPECT_EQ(s->mevcut_ek2, 1);
    s->open_sure_ucret_popup();
    auto pencereler = ust_pencereler<SureUcretPenceresi>();
    ASSERT_EQ(pencereler.size(), 1);
    SureUcretPenceresi* p = pencereler.first();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Uzlaştırma Süre ve Mali Yönetim"));
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(p->chk_ek2->isChecked());
    EXPECT_FALSE(p->chk_ek2->isEnabled());
    EXPECT_EQ(p->cmb_durum->currentText(), QStringLiteral("Bekliyor"));
    EXPECT_EQ(p->lbl_sonuc->text(), QStringLiteral("Sonuç bekleniyor..."));
    // click() does nothing on a disabled box, so it follows the path a user has. Ticking the first
    // box enables the second; unticking it clears the second again.
    p->chk_ek1->click();
    EXPECT_TRUE(p->chk_ek2->isEnabled());
    p->chk_ek2->click();
    p->chk_ek1->click();
    EXPECT_FALSE(p->chk_ek2->isChecked());

    // 1000 gross: 20 percent withheld is 200,00, the stamp duty is 7,59, and 1000 - 200 - 7,59
    // leaves 792,41.
    p->ent_brut->setText(QStringLiteral("1000"));
    p->btn_hesapla->click();
    EXPECT_EQ(p->lbl_sonuc->text(),
              QStringLiteral("Brüt: 1.000,00 TL\nStopaj (-): 200,00 TL\nDamga (-): 7,59 TL\nNET: 792,41 TL"));
    EXPECT_EQ(p->ent_net->text(), QStringLiteral("792,41"));
    // A dot for thousands is refused on input although the result text uses one. The net field
    // then keeps the value of the last good calculation.
    p->ent_brut->setText(QStringLiteral("1.234,56"));
    p->btn_hesapla->click();
    EXPECT_EQ(p->lbl_sonuc->text(), QStringLiteral("Hata: Sayısal değer giriniz."));
    EXPECT_EQ(p->ent_net->text(), QStringLiteral("792,41"));

    // A store failure: "Hata", the window stays with its entries.
    hata_tetikleyici(depo_, QStringLiteral("ucret_yok"), QStringLiteral("BEFORE UPDATE ON dosyalar"));
    p->btn_kaydet->click();
    // The error shows over the window, not over the main window behind it.
    const auto hatalar = p->findChildren<ModernAlert*>();
    ASSERT_EQ(hatalar.size(), 1);
    EXPECT_EQ(hatalar.first()->window()->parentWidget(), p);
    EXPECT_EQ(kartlar().size(), 1);
    ASSERT_EQ(ust_pencereler<SureUcretPenceresi>().size(), 1);
    EXPECT_EQ(p->ent_net->text(), QStringLiteral("792,41"));
    // With the trigger gone, the same window can save the entries it kept, without retyping.
    depo_.calistir(QStringLiteral("DROP TRIGGER ucret_yok"));

    p->btn_kaydet->click();
    EXPECT_EQ(kartlar(), QStringList{QStringLiteral("Başarılı|Süre ve Ücret bilgileri güncellendi.")});
    bosalt();
    EXPECT_TRUE(ust_pencereler<SureUcretPenceresi>().isEmpty());
    const DosyaDetaySatiri r = *depo_.dosya_detay_getir(id).first;
    EXPECT_EQ(r.ek_sure_1, 0);
    // The stored 1 becomes 0 because the save writes what the boxes show. The page's own copies
    // follow, so that reopening the dialog starts from the new values. The single entry in
    // yenilenenler shows that the failed save refreshed nothing.
    EXPECT_EQ(r.ek_sure_2, 0);
    EXPECT_EQ(r.ucret_miktari, QStringLiteral("792,41"));
    EXPECT_EQ(s->mevcut_ek2, 0);
    EXPECT_EQ(s->mevcut_ucret, QStringLiteral("792,41"));
    EXPECT_EQ(kabuk_.yenilenenler, QList<SayfaAnahtari>{sayfa::DosyalarimSayfasi});

    // Mediation: closes without a message and keeps the file's stored flags.
    const qint64 m = depo_.dosya_ekle(ornek_dosya(QStringLiteral("M"), MOD_ARABULUCULUK));
    // The flag is set by SQL because this dialog has no boxes for it in mediation: chk_ek1 is
    // null, so code shared by both modes has to test the pointer. The save must leave the stored 1
    // alone.
    depo_.calistir(QStringLiteral("UPDATE dosyalar SET ek_sure_1 = 1 WHERE id = ?"), {m});
    auto arb = sayfa<ArbDosyaDetaySayfasi>();
    arb->on_show(m);
    arb->open_sure_ucret_popup();
    SureUcretPenceresi* ap = ust_pencereler<SureUcretPenceresi>().value(0);
    ASSERT_NE(ap, nullptr);
    EXPECT_EQ(ap->chk_ek1, nullptr);
    ap->ent_net->setText(QStringLiteral("500"));
    ap->btn_kaydet->click();
    EXPECT_TRUE(kartlar().isEmpty());
    EXPECT_EQ(depo_.dosya_detay_getir(m).first->ek_sure_1, 1);
    EXPECT_EQ(arb->mevcut_ucret, QStringLiteral("500"));
}

TEST_F(DetaySayfasi, MasrafPenceresi) {
    const qint64 id = depo_.dosya_ekle(ornek_dosya(QStringLiteral("1")));
    auto s = sayfa<DosyaDetaySayfasi>();
    s->on_show(id);
    s->masraf_yonetimi_popup();
    MasrafPenceresi* p = ust_pencereler<MasrafPenceresi>().value(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->lbl_toplam->text(), QStringLiteral("TOPLAM: 0,00 TL"));
    p->ent_aciklama->setText(QStringLiteral("Posta"));
    // A decimal comma is accepted, and the amount is shown with two places, as 12,50.
    p->ent_tutar->setText(QStringLiteral("12,5"));
    p->btn_ekle->click();
    ASSERT_EQ(p->tablo->rowCount(), 1);
    EXPECT_EQ(p->tablo->item(0, 2)->text(), QStringLiteral("12,50"));
    EXPECT_EQ(p->lbl_toplam->text(), QStringLiteral("TOPLAM: 12,50 TL"));
    EXPECT_TRUE(p->ent_tutar->text().isEmpty());
    p->ent_aciklama->setText(QStringLiteral("Kırtasiye"));
    p->ent_tutar->setText(QStringLiteral("abc"));
    p->btn_ekle->click();
    ASSERT_EQ(p->findChildren<ModernAlert*>().size(), 1); // over the window that asked
    EXPECT_EQ(kartlar(), QStringList{QStringLiteral("Hata|Tutar sayı olmalı.")});
    // A refused amount stays in its field for correction, whereas a successful add empties it.
    // With 7 in its place the total becomes 12,50 + 7,00 = 19,50.
    EXPECT_EQ(p->ent_tutar->text(), QStringLiteral("abc"));
    p->ent_tutar->setText(QStringLiteral("7"));
    p->btn_ekle->click();
    ASSERT_EQ(p->tablo->rowCount(), 2);
    EXPECT_EQ(p->lbl_toplam->text(), QStringLiteral("TOPLAM: 19,50 TL"));
    // Two rows selected: only the first is deleted.
    p->tablo->selectAll();
    // The delete asks no question, so no answer is queued. Without a selection, as in the second
    // click below, it does nothing.
    p->btn_sil->click();
    ASSERT_EQ(p->tablo->rowCount(), 1);
    EXPECT_EQ(depo_.masraflari_getir(id).size(), 1);
    p->tablo->clearSelection();
    p->btn_sil->click();
    EXPECT_EQ(p->tablo->rowCount(), 1);
}

TEST_F(DetaySayfasi, ArabuluculukTakviminDosyaninTurununSuresi) {
    const QString eski = QDir::currentPath();
    // The working directory is moved to the temporary root for the export and set back at the end,
    // because it belongs to the whole process and would carry over into other tests.
    ASSERT_TRUE(QDir::setCurrent(ortam_.kok()));
    DosyaKaydi d = ornek_dosya(QStringLiteral("2024/42"), MOD_ARABULUCULUK);
    d.arabulucu_turu = QStringLiteral("Ticari uyuşmazlıklar");
    d.gorevlendirme_tarihi = QStringLiteral("01.03.2024");
    const qint64 id = depo_.dosya_ekle(d);
    auto s = sayfa<ArbDosyaDetaySayfasi>();
    QStringList acilan;
    // Takes the place of the step that opens the exported file and notes its path, so no calendar
    // program starts.
    s->takvim_acici = [&](const QString& yol) {
        acilan << yol;
        return true;
    };
    s->on_show(id);
    s->takvime_ekle();
    ASSERT_EQ(acilan.size(), 1);
    // The slash of the file number would split the path, so 2024/42 becomes 2024-42. The prefix
    // names the mode.
    EXPECT_EQ(QFileInfo(acilan.first()).fileName(), QStringLiteral("takvim_arb_2024-42.ics"));
    // 42 days for a commercial file, the day the lists count down to (not 21).
    EXPECT_TRUE(dosya_oku(acilan.first()).contains("DTSTART;VALUE=DATE:20240412\r\n"));
    QDir::setCurrent(eski);
}

TEST_F(DetaySayfasi, TakvimVeTarihOdagi) {
    const QString eski = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ortam_.kok()));
    const qint64 id = depo_.dosya_ekle(ornek_dosya(QStringLiteral("2024/15")));
    // With ek_sure_1 set, the expected day is 50 days after the assignment: 30 days to 31 March
    // and 20 more to 20 April.
    depo_.calistir(
        QStringLiteral("UPDATE dosyalar SET ek_sure_1 = 1, gorevlendirme_tarihi = '01.03.2024' WHERE id = ?"),
        {id});
    auto s = sayfa<DosyaDetaySayfasi>();
    QStringList acilan;
    s->takvim_acici = [&](const QString& yol) {
        acilan << yol;
        return true;
    };
    s->on_show(id);
    s->takvime_ekle();
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_EQ(QFileInfo(acilan.first()).fileName(), QStringLiteral("takvim_uzl_2024-15.ics"));
    EXPECT_TRUE(dosya_oku(acilan.first()).contains("DTSTART;VALUE=DATE:20240420\r\n"));

    QLineEdit* gorev = alan(*s, "gorevlendirme_tarihi");
    // The export reads the field, not the stored row. setText() causes no focus-out, so the
    // two-digit year is not completed here and the export reports an error. An empty date, tried
    // next, ends without a card.
    gorev->setText(QStringLiteral("01.03.24"));
    s->takvime_ekle();
    const QStringList k = kartlar();
    ASSERT_EQ(k.size(), 1);
    EXPECT_TRUE(k.first().startsWith(QStringLiteral("Hata|Takvim hatası: ")));
    gorev->clear();
    s->takvime_ekle();
    EXPECT_TRUE(kartlar().isEmpty());
    QDir::setCurrent(eski);

    // Focus-out normalises the date fields; the closing date is left to the save.
    gorev->setText(QStringLiteral("050324"));
    // The event is sent straight to the field, so the test does not depend on which window really
    // has the focus. 050324 is read as day, month and two-digit year, giving 05.03.2024.
    QFocusEvent cikis(QEvent::FocusOut);
    QCoreApplication::sendEvent(gorev, &cikis);
    EXPECT_EQ(gorev->text(), QStringLiteral("05.03.2024"));
    QLineEdit* kapanma = alan(*s, "kapanma_tarihi");
    kapanma->setText(QStringLiteral("5/3/24"));
    QCoreApplication::sendEvent(kapanma, &cikis);
    EXPECT_EQ(kapanma->text(), QStringLiteral("5/3/24"));
    auto arb = sayfa<ArbDosyaDetaySayfasi>();
    QLineEdit* basvuru = alan(*arb, "basvuru_tarihi");
    basvuru->setText(QStringLiteral("050324"));
    // Called directly on a mediation page with no file loaded, the same rule leaves the text as it
    // was typed.
    arb->akilli_tarih_duzelt(basvuru);
    EXPECT_EQ(basvuru->text(), QStringLiteral("050324"));
}

TEST_F(DetaySayfasi, ArabuluculukWhatsAppAlicilari) {
    const qint64 id = depo_.dosya_ekle(ornek_dosya(QStringLiteral("2024/9"), MOD_ARABULUCULUK));
    TarafKaydi t = ornek_taraf(QStringLiteral("Ali"));
    t.telefon = QStringLiteral("5551234");
    t.vekil = QStringLiteral("Deniz Deneme");
    t.vekil_telefon = QStringLiteral("05321112233");
    depo_.taraf_ekle(id, t);
    // The same record is added again with only the phone changed, so the two rows differ in
    // nothing but whether the party's own number is usable.
    t.telefon = QStringLiteral("05329998877");
    depo_.taraf_ekle(id, t);
    auto s = sayfa<ArbDosyaDetaySayfasi>();
    s->on_show(id);
    ModTarafYonetimiPaneli* p = s->panel_taraflar;

    // 7 digits against 11: only the representative, without the choice.
    s->tree->selectRow(0);
    p->wa_gonder();
    EXPECT_TRUE(ust_pencereler<WaSecimPenceresi>().isEmpty());
    auto wa = ust_pencereler<WhatsAppPopup>();
    ASSERT_EQ(wa.size(), 1);
    ASSERT_EQ(wa.first()->gonderim().alicilar().size(), 1);
    // The leading 0 of the representative's number is replaced by the country code 90, and the
    // name gets the prefix "Av.".
    EXPECT_EQ(wa.first()->gonderim().alicilar().first(),
              (WhatsAppAlici{QStringLiteral("905321112233"), QStringLiteral("Av. Deniz Deneme")}));
    EXPECT_EQ(wa.first()->gonderim().dosya_no(), QStringLiteral("2024/9"));
    // Closed and cleared away so that the search further down finds just the new message window.
    wa.first()->close();
    bosalt();

    // Both count: the choice; both unticked gives the warning; both ticked sends to each by name.
    s->tree->selectRow(1);
    p->wa_gonder();
    WaSecimPenceresi* secim = ust_pencereler<WaSecimPenceresi>().value(0);
    ASSERT_NE(secim, nullptr);
    EXPECT_EQ(secim->windowTitle(), QStringLiteral("WhatsApp - Alıcı Seçimi"));
    EXPECT_EQ(secim->kutu_taraf->text(), QStringLiteral("Tarafın telefonu (905329998877)"));
    secim->kutu_taraf->setChecked(false);
    secim->kutu_vekil->setChecked(false);
    // The choice window closes even when nothing is ticked, so secim is invalid after bosalt() and
    // has to be fetched again for the second attempt.
    secim->btn_gonder->click();
    bosalt();
    EXPECT_EQ(kartlar(), QStringList{QStringLiteral("Uyarı|En az bir numara seçin.")});
    EXPECT_TRUE(ust_pencereler<WaSecimPenceresi>().isEmpty());
    p->wa_gonder();
    secim = ust_pencereler<WaSecimPenceresi>().value(0);
    ASSERT_NE(secim, nullptr);
    // Sent without touching the boxes: both recipients are in the result, so both boxes start
    // ticked. The party comes before the representative.
    secim->btn_gonder->click();
    bosalt();
    wa = ust_pencereler<WhatsAppPopup>();
    ASSERT_EQ(wa.size(), 1);
    EXPECT_EQ(wa.first()->gonderim().alicilar().size(), 2);
    EXPECT_EQ(wa.first()->gonderim().alicilar().at(0).kisi, QStringLiteral("Ali"));
    EXPECT_EQ(wa.first()->gonderim().mod_kelimesi(), QStringLiteral("arabuluculuk"));
}

TEST_F(DetaySayfasi, EvrakPaneliYeri) {
    auto s = sayfa<ArbDosyaDetaySayfasi>();
    ASSERT_TRUE(s->panel_evraklar);
    auto* baslik = s->panel_evraklar->findChild<QLabel*>(QStringLiteral("evrak_paneli_basligi"));
    ASSERT_NE(baslik, nullptr);
    EXPECT_EQ(baslik->text(), QStringLiteral("ARABULUCULUK EVRAKLARI"));

    // The factory throws, and building the page must survive that: panel_evraklar stays null, and
    // a label with the exception's text stands in its place. Code that uses the panel therefore
    // has to check the pointer.
    evrak_paneli_fabrikasi_ayarla(CalismaModu::Uzlastirma,
                                  [](QWidget*, KabukArayuzu*, EvrakOkuyucu*) -> QWidget* {
                                      throw std::runtime_error("şablon yok");
                                  });
    auto u = sayfa<DosyaDetaySayfasi>();
    // The factory setting is shared by all pages, so it is reset before the checks; a failing
    // ASSERT would otherwise leave the throwing factory to later tests.
    evrak_paneli_fabrikasi_ayarla(CalismaModu::Uzlastirma, {});
    EXPECT_FALSE(u->panel_evraklar);
    auto* hata = u->findChild<QLabel*>(QStringLiteral("evrak_paneli_hatasi"));
    ASSERT_NE(hata, nullptr);
    EXPECT_EQ(hata->text(), QStringLiteral("Uzlaştırma Paneli Yüklenemedi: şablon yok"));
}

TEST_F(DetaySayfasi, KonuEtiketiHerOlcekteNoktalariylaCizilir) {
    // The ink of a label as shown, against the same text drawn with room all round: a label cut at its
    // top loses the dots of "Ö" (and of "İ", "Ü").
    const auto murekkep = [](QWidget* w) {
        const QImage g = w->grab().toImage();
        // The bottom right pixel is taken as the background, which requires that no text reaches
        // that corner.
        const QColor zemin = g.pixelColor(g.width() - 1, g.height() - 1);
        int n = 0;
        for (int y = 0; y < g.height(); ++y) {
            for (int x = 0; x < g.width(); ++x) {
                const QColor c = g.pixelColor(x, y);
                // A pixel counts as ink when its three channel differences add up to more than 90:
                // 40 + 30 + 20 does not count, 40 + 30 + 21 does. This leaves out faint smoothing
                // at the edges of letters.
                n += std::abs(c.red() - zemin.red()) + std::abs(c.green() - zemin.green()) +
                             std::abs(c.blue() - zemin.blue()) > 90
                         ? 1
                         : 0;
            }
        }
        return n;
    };
    const double onceki = widget_olcegi();
    for (const double olcek : {1.0, 0.8, 1366.0 / 1920.0, 1280.0 / 1920.0, 0.6}) {
        // The factor is set before the pages are built, so that their fonts and heights are made
        // with it. The two fractions are about 0.71 and 0.67.
        widget_olcegi_ayarla(olcek);
        auto arb = sayfa<ArbDosyaDetaySayfasi>();
        auto uzl = sayfa<DosyaDetaySayfasi>();
        QCoreApplication::processEvents();
        for (QWidget* s : {static_cast<QWidget*>(arb.get()), static_cast<QWidget*>(uzl.get())}) {
            QLabel* etiket = nullptr;
            for (QLabel* l : s->findChildren<QLabel*>()) {
                if (l->text().startsWith(QStringLiteral("Konu / Özet"))) {
                    etiket = l;
                }
            }
            ASSERT_NE(etiket, nullptr) << olcek;
            // The reference copies text, font, palette and style sheet, so the two pictures differ
            // in room alone. Its wide margins add background, not ink. If the real label has fewer
            // ink pixels, part of its text was cut off.
            QLabel ornek(etiket->text());
            ornek.setFont(etiket->font());
            ornek.setPalette(etiket->palette());
            ornek.setStyleSheet(etiket->styleSheet());
            ornek.setContentsMargins(4, 20, 4, 20);
            ornek.adjustSize();
            EXPECT_GE(murekkep(etiket), murekkep(&ornek)) << "factor " << olcek << " label height " << etiket->height();
        }
    }
    // The factor is global, so the earlier value is put back for the tests that follow.
    widget_olcegi_ayarla(onceki);
}
