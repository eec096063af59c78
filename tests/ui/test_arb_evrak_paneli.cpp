// The mediation documents panel on real widgets: the routing of each button to its card or straight to
// the builder, the cards' checks and the data they send, the fee forms with the format prompt, and the
// hand-off to the worker (busy cursor, failures, prompts after the panel is gone, the shown file read
// at request time). The builder is replaced by a recorder except in the end-to-end case.
#include "core/belgeler/arb_panel_istekleri.h"
#include "core/depo_ornekleri.h"
#include "core/veritabani/dbmanager.h"
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "support/sabit_saat.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/modern_confirm.h"
#include "ui/bilesenler/tema.h"
#include "ui/evrak_paneli/arb_evrak_paneli.h"
#include "ui/evrak_paneli/arb_sorulari.h"
#include "ui/evrak_paneli/evrak_okuyucu.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

using namespace mirvelta;
using namespace mirvelta::ui;
namespace arb = mirvelta::belgeler::arb;

namespace {

// Reads the literal as UTF-8, so the Turkish letters and emoji in captions compare equal to the
// widgets' texts.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// One request as the recorder saw it, copied field by field on the worker thread. An empty `veri`
// means the request carried no data at all, which differs from an empty map.
struct Kayit {
    QString tip;
    QString alt;
    std::optional<QVariantMap> veri;
    qint64 dosya = -1; // the file the builder read through the panel
};

// Cases change `sayfa` to move the panel to another file, press a button with `bas`, work on the
// open card through `kart`, then wait with `istek_bekle` before reading `son_istek`. The recorder
// fills `istekler` on a worker thread, so the list is only touched under `kilit`; the widgets stay
// on the interface thread.
class ArbPanel : public ::testing::Test {
protected:
    // Declared before the store and the window: members are built in this order and destroyed in
    // reverse, so the temporary environment outlives both.
    test::GeciciOrtam ortam;
    // The clock stands still, which is why the cards' date fields can be compared with the fixed
    // text "05.03.2026".
    test::SabitSaat saat{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
    DBManager depo;
    test::SahteKabuk kabuk;
    QWidget pencere;
    // Returned by the reader's callback each time it is asked, so assigning here changes what the
    // next press or request sees without rebuilding the panel.
    std::optional<EvrakOkumaVerisi> sayfa;
    EvrakOkuyucu* okuyucu = nullptr;
    ArabulucuEvrakPaneli* panel = nullptr;
    std::mutex kilit;
    QList<Kayit> istekler;
    qint64 dosya_id = 0;
    // A file without parties, for the cases where the party lists have nothing to show.
    qint64 bos_dosya = 0;
    int bitenler = 0; // requests whose end the panel has handled

    void SetUp() override {
        // The closing case switches background work off for the whole process, not for one panel,
        // so each case opens it before building its own.
        arka_isleri_ac();
        // Set before the panel is built on this shell: the party lists and the profile data on the
        // cards come from the records added below.
        kabuk.sahte_depo = &depo;
        dosya_id = depo.dosya_ekle(test::ornek_dosya(QStringLiteral("2026/7"), MOD_ARABULUCULUK));
        bos_dosya = depo.dosya_ekle(test::ornek_dosya(QStringLiteral("2026/8"), MOD_ARABULUCULUK));
        for (const char* ad : {"Ayşe Yılmaz", "Deniz Gıda Ltd. Şti.", "Mehmet Öztürk"}) {
            TarafKaydi t = test::ornek_taraf(u(ad));
            // Looks at the first byte only: of the three names just "Ayşe Yılmaz" starts with A
            // and becomes "Başvurucu", the other two "Karşı Taraf". The cards show this role in
            // brackets after the name.
            t.tur = u(ad[0] == 'A' ? "Başvurucu" : "Karşı Taraf");
            depo.taraf_ekle(dosya_id, t);
        }
        // The mediator's profile feeds the default meeting place: this name and address give "Elif
        // Şahin Ofisi - Şişli/İstanbul" on the invitation card.
        UzlastirmaciKaydi p;
        p.ad_soyad = u("Elif Şahin");
        p.adres = u("Şişli/İstanbul");
        depo.uzlastirmaci_kaydet(p);
        sayfa = veri(dosya_id, u("İşçi - İşveren"));

        pencere.resize(1366, 768);
        // Message cards are looked up among this window's children, so it has to be the registered
        // main window before any of them can appear.
        ana_pencere_ayarla(&pencere);
        okuyucu = new EvrakOkuyucu([this] { return sayfa; }, &pencere);
        panel = new ArabulucuEvrakPaneli(&pencere, &kabuk, okuyucu);
        // Connected right after construction so that no end is missed. The panel is also the
        // context object, so the connection goes when the panel is deleted.
        QObject::connect(panel, &ArabulucuEvrakPaneli::istek_bitti, panel, [this] { ++bitenler; });
        auto* l = new QVBoxLayout(&pencere);
        l->addWidget(panel);
        l->addStretch(1);
        pencere.show();
        // The recorder takes the builder's place and reports success for each request. The page is
        // read through the panel before the lock is taken, so `kilit` is never held during a call
        // back into the panel while the interface thread polls the same lock. A missing page is
        // recorded as file -1.
        ArabulucuEvrakPaneli::olusturucu_ayarla([this](DBManager&, arb::ArbBelgeArayuzu& a, const arb::DosyaAcici&,
                                                       const arb::BelgeIstegi& i) {
            const std::optional<EvrakOkumaVerisi> v = a.sayfa_verisi();
            std::lock_guard<std::mutex> k(kilit);
            istekler.append({i.belge_tipi, i.alt_tip, i.veri, v ? v->aktif_dosya_id : -1});
            arb::BelgeSonucu r;
            r.durum = arb::BelgeSonucu::Durum::Olusturuldu;
            return r;
        });
    }
    // The panel goes first: its destructor waits for a running request, which may still use the
    // recorder and the members it writes to. Deleting null is fine for the case that has already
    // removed the panel. The builder and opener hooks are static and would otherwise carry this
    // fixture's lambda into the next case.
    void TearDown() override {
        delete panel;
        ArabulucuEvrakPaneli::olusturucu_ayarla({});
        ArabulucuEvrakPaneli::acici_ayarla({});
        ana_pencere_ayarla(nullptr);
    }

    // The smallest page the panel needs. `std::nullopt` leaves the type unset, which is kept apart
    // from an empty text; the invitation case tries both. The number is "2026/7" whichever file id
    // is given.
    EvrakOkumaVerisi veri(qint64 id, const std::optional<QString>& tur) {
        EvrakOkumaVerisi v;
        v.aktif_dosya_id = id;
        v.detay_entries = {{QStringLiteral("uzlastirma_no"), QStringLiteral("2026/7")}};
        v.cmb_arb_turu_detay = tur;
        return v;
    }

    int istek_sayisi() {
        std::lock_guard<std::mutex> k(kilit);
        return static_cast<int>(istekler.size());
    }
    // Returns a copy, so the caller can read it after the lock is released. The list must not be
    // empty: call it after a successful `istek_bekle`.
    Kayit son_istek() {
        std::lock_guard<std::mutex> k(kilit);
        return istekler.back();
    }
    // Until `n` requests reached the builder and the panel has handled the end of each (its busy state
    // and any message are done on the interface thread after the worker ends). The limit is generous:
    // on a loaded machine the worker may be slow to start.
    bool istek_bekle(int n) {
        // `n` is the total since the start of the case, not the number of new requests. The wait
        // keeps handling events, which the panel needs to learn that a worker has ended. Cases
        // that install their own builder fill no `istekler` and wait on a signal spy instead.
        return QTest::qWaitFor(
            [&] { return istek_sayisi() >= n && bitenler >= n && panel->calisan_istek() == 0; }, 30000);
    }

    // The document button with this caption, its group opened first.
    void bas(const char* metin) {
        for (auto it = panel->menu_cerceveleri.cbegin(); it != panel->menu_cerceveleri.cend(); ++it) {
            for (QPushButton* b : it->frame->findChildren<QPushButton*>()) {
                // The arrow belongs to the button's text, so callers pass the caption without it.
                // The match is exact, emoji included.
                if (b->text() == u("↳ ") + u(metin)) {
                    // A group that is already open is left as it is.
                    if (panel->acik_olan_menu() != it.key()) {
                        panel->akordiyon_ac_kapa(it.key());
                    }
                    b->click();
                    return;
                }
            }
        }
        // Does not stop the case by itself; the card lookup that follows then gives null and its
        // assertion ends it.
        ADD_FAILURE() << "no button " << metin;
    }

    // A closed card can remain a child of the window for a while, so children alone are not
    // enough: those that report themselves closed are left out.
    template <typename T> QList<T*> acik() {
        QList<T*> r;
        for (T* k : pencere.findChildren<T*>()) {
            if (!k->kapatildi()) {
                r.append(k);
            }
        }
        return r;
    }
    // Null for no open card and also for two or more, so a card left over from an earlier step
    // fails the test instead of being picked by chance.
    template <typename T> T* kart() {
        const QList<T*> l = acik<T>();
        return l.size() == 1 ? l.front() : nullptr;
    }
    // The titles of the message cards shown so far, each closed once read.
    QStringList uyarilar() {
        // Entries have the form "title|message". As each card is closed after reading, a second
        // call returns only what has appeared since.
        QStringList r;
        for (ModernAlert* a : acik<ModernAlert>()) {
            r << a->title_label()->text() + u("|") + a->mesaj_label()->text();
            a->kapat();
        }
        return r;
    }
    // Looks for the shared base type, so it counts the panel's data cards of whatever kind.
    // Message cards are not among them: a warning can be open while this gives 0.
    int veri_kartlari() { return static_cast<int>(acik<ArbVeriKarti>().size()); }
};

TEST_F(ArbPanel, PaletVeBaslikGorunumeGore) {
    for (const bool koyu : {false, true}) {
        // The theme is applied before the panel is built, because the panel takes its colours at
        // construction and keeps them.
        Tema::ornek().uygula(koyu);
        ArabulucuEvrakPaneli p(&pencere, &kabuk, okuyucu);
        EXPECT_EQ(p.lbl_baslik->text(), u("ARABULUCULUK EVRAKLARI"));
        EXPECT_TRUE(p.styleSheet().contains(koyu ? u("#2b2b2b") : u("#f0f0f0"))) << koyu;
        const QString baslik_rengi = koyu ? u("#3498db") : u("#2c3e50");
        EXPECT_TRUE(p.lbl_baslik->styleSheet().contains(baslik_rengi)) << koyu;
        EXPECT_EQ(p.palet().entry_bg, koyu ? u("#404040") : u("#ffffff"));
        // A later switch leaves the panel as it was built.
        Tema::ornek().uygula(!koyu);
        EXPECT_TRUE(p.lbl_baslik->styleSheet().contains(baslik_rengi)) << koyu;
        EXPECT_TRUE(p.styleSheet().contains(koyu ? u("#2b2b2b") : u("#f0f0f0"))) << koyu;
    }
    // The theme is one shared instance that outlives the case, so it is left on light for the
    // cases that follow.
    Tema::ornek().uygula(false);
}

// These letters go from the button straight to the builder: the request has a document key, but
// neither a subtype nor data.
TEST_F(ArbPanel, DaireBaskanligiAnahtariniVeriOlmadanGonderir) {
    const char* dugmeler[][2] = {{"🏛️ Daire Bşk. (Anlaşma)", "Arb UstYazi Daire Anlasma"},
                                 {"🏛️ Daire Bşk. (Anlaşamama)", "Arb UstYazi Daire Anlasamama"},
                                 {"🏛️ Daire Bşk. (Vazgeçme)", "Arb UstYazi Daire Vazgecme"}};
    int n = 0;
    for (const auto& d : dugmeler) {
        bas(d[0]);
        EXPECT_EQ(veri_kartlari(), 0); // no card of the panel before the builder's date prompt
        // `n` grows with each round because the wait counts all requests of the case: 1, 2, then
        // 3.
        ASSERT_TRUE(istek_bekle(++n));
        const Kayit k = son_istek();
        EXPECT_EQ(k.tip, u(d[1]));
        EXPECT_TRUE(k.alt.isEmpty());
        EXPECT_FALSE(k.veri);
        EXPECT_EQ(k.dosya, dosya_id);
    }
    EXPECT_EQ(panel->mesgul_sayisi(), 0);
}

TEST_F(ArbPanel, SorguDugmeleriAyniKartiKendiAnahtariyla) {
    int n = 0;
    for (const auto& [dugme, tip] : {std::pair{"📬 Telefon Sorgu Talebi", "Telefon Sorgu Talebi"},
                                     std::pair{"📡 Nusuf Kayıt Sorgu Talebi", "Nusuf Kayıt Sorgu Talebi"},
                                     std::pair{"🏠 Adres Sorgu Talebi", "Adres Sorgu Talebi"}}) {
        bas(dugme);
        auto* k = kart<ArbTarafSecimKarti>();
        ASSERT_NE(k, nullptr) << tip;
        EXPECT_EQ(k->title_label()->text(), u(tip));
        ASSERT_EQ(k->liste()->kutular().size(), 3);
        EXPECT_EQ(k->liste()->kutular()[1]->text(), u("Deniz Gıda Ltd. Şti. (Karşı Taraf)"));
        EXPECT_EQ(k->onay_butonu()->text(), u("TALEBİ OLUŞTUR"));
        // Confirming without a tick only warns; the card stays open and can be completed
        // afterwards.
        k->onay_butonu()->click(); // nothing ticked
        EXPECT_EQ(uyarilar(), QStringList{u("Kişi Seçimi Gerekli|Lütfen en az bir kişi seçiniz.\n\nSeçim yapmadan "
                                            "devam edemezsiniz.")});
        EXPECT_FALSE(k->kapatildi());
        // Ticked in reverse, third before first, yet the names must come out in list order: "Ayşe
        // Yılmaz, Mehmet Öztürk".
        k->liste()->kutular()[2]->setChecked(true);
        k->liste()->kutular()[0]->setChecked(true);
        k->onay_butonu()->click();
        EXPECT_TRUE(k->kapatildi());
        ASSERT_TRUE(istek_bekle(++n));
        const Kayit r = son_istek();
        EXPECT_EQ(r.tip, u(tip));
        EXPECT_EQ(r.veri->value("AD_SOYAD").toString(), u("Ayşe Yılmaz, Mehmet Öztürk"));
    }
    // KVKK: the same list under its own title.
    bas("🔒 KVKK Aydınlatma Metni");
    auto* k = kart<ArbTarafSecimKarti>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->title_label()->text(), u("KVKK - Kişi Seçimi"));
    k->liste()->kutular()[1]->setChecked(true);
    k->onay_butonu()->click();
    ASSERT_TRUE(istek_bekle(++n));
    EXPECT_EQ(son_istek().tip, u("Arb KVKK"));
    // Only the query requests carry the joined names under this key; the KVKK request must leave
    // it out.
    EXPECT_FALSE(son_istek().veri->contains("AD_SOYAD"));
}

TEST_F(ArbPanel, TarafsizDosya) {
    // Changing the page is enough here: the file is looked up again at each press.
    sayfa = veri(bos_dosya, u("Ticari"));
    for (const char* d : {"🔒 KVKK Aydınlatma Metni", "📡 Nusuf Kayıt Sorgu Talebi", "ℹ️ İlk Oturum Tutanağı"}) {
        bas(d);
        EXPECT_EQ(veri_kartlari(), 0) << d;
        const QStringList w = uyarilar();
        ASSERT_EQ(w.size(), 1) << d;
        EXPECT_TRUE(w[0].startsWith(u("Taraf Bulunamadı|Bu dosyada kayıtlı taraf bulunmamaktadır."))) << d;
    }
    // The no-agreement card opens; its choice 1 offers the manual entry.
    bas("🚫 Anlaşamama Tutanağı");
    auto* k = kart<ArbAnlasamamaKarti>();
    ASSERT_NE(k, nullptr);
    // Choice 1 asks who stayed away. With no party to tick, the card offers a text field instead
    // of boxes, filled with a dotted placeholder.
    k->alternatif1->click();
    ASSERT_NE(k->manuel, nullptr);
    EXPECT_EQ(k->manuel->text(), u("………"));
    EXPECT_TRUE(k->katilmayan_kutulari.isEmpty());
    // The surrounding blanks are there to be trimmed: the request must hold "Gelmeyen Taraf"
    // alone.
    k->manuel->setText(u("  Gelmeyen Taraf "));
    k->onay_butonu()->click();
    ASSERT_TRUE(istek_bekle(1));
    EXPECT_EQ(son_istek().veri->value("katilmayan_taraf").toString(), u("Gelmeyen Taraf"));
    EXPECT_EQ(son_istek().veri->value("anlasamama_turu").toInt(), 1);
}

// A party without a name is still a party for the selection list, which shows the empty name
// followed by the role, " (Müşteki)". The no-agreement card cannot offer such a party by name and
// falls back to the manual entry.
TEST_F(ArbPanel, AdsizTaraflarListelenirAnlasamamadaElleGiris) {
    const qint64 adsiz = depo.dosya_ekle(test::ornek_dosya(QStringLiteral("2026/9"), MOD_ARABULUCULUK));
    depo.taraf_ekle(adsiz, test::ornek_taraf(QString()));
    sayfa = veri(adsiz, std::nullopt);
    bas("🔒 KVKK Aydınlatma Metni");
    auto* k = kart<ArbTarafSecimKarti>();
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->liste()->kutular().size(), 1);
    EXPECT_EQ(k->liste()->kutular()[0]->text(), u(" (Müşteki)"));
    k->kapat();
    bas("🚫 Anlaşamama Tutanağı");
    auto* a = kart<ArbAnlasamamaKarti>();
    ASSERT_NE(a, nullptr);
    a->secim_yap(1);
    EXPECT_NE(a->manuel, nullptr);
}

// The invitation works on the parties selected on the page rather than on a list of its own, so
// with none selected it warns and opens no card.
TEST_F(ArbPanel, DavetSecimVeIseIade) {
    bas("📝 Davet Mektubu");
    EXPECT_EQ(veri_kartlari(), 0);
    ASSERT_EQ(uyarilar().size(), 1);

    sayfa->secili_taraflar.append(SeciliTaraf{1, {}});
    // The reinstatement box depends on the type: it is offered for "İşçi - İşveren" and "İş
    // Hukuku", and not for another type, an empty one or none.
    for (const auto& [tur, sunulur] : {std::pair<std::optional<QString>, bool>{u("İşçi - İşveren"), true},
                                       {u("İş Hukuku"), true}, {u("Tüketici"), false}, {QString(), false},
                                       {std::nullopt, false}}) {
        sayfa->cmb_arb_turu_detay = tur;
        bas("📝 Davet Mektubu");
        auto* k = kart<ArbDavetKarti>();
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->ise_iade != nullptr, sunulur) << tur.value_or(u("-")).toStdString();
        EXPECT_EQ(k->yer->text(), u("Elif Şahin Ofisi - Şişli/İstanbul"));
        EXPECT_EQ(k->tarih->text(), u("05.03.2026"));
        if (k->ise_iade != nullptr) {
            k->ise_iade->setChecked(true);
        }
        // An emptied place stops the confirmation with one warning. Ticking the teleconference box
        // then supplies the place, so the same card goes through.
        k->yer->clear();
        k->onay_butonu()->click();
        EXPECT_EQ(uyarilar().size(), 1);
        k->telekonferans->setChecked(true);
        k->onay_butonu()->click();
        EXPECT_TRUE(k->kapatildi());
        const int n = istek_sayisi() + 1;
        ASSERT_TRUE(istek_bekle(n));
        // The value is a number, 1 or 0. It is 1 only in the rounds where the box exists and was
        // ticked above; a card without the box sends 0.
        EXPECT_EQ(son_istek().veri->value("ise_iade_var").toInt(), sunulur ? 1 : 0);
        EXPECT_EQ(son_istek().veri->value("toplanti_yer").toString(), u("Telekonferans"));
    }
    // Without a profile name the place says so.
    depo.uzlastirmaci_kaydet({});
    bas("📝 Davet Mektubu");
    ASSERT_NE(kart<ArbDavetKarti>(), nullptr);
    EXPECT_EQ(kart<ArbDavetKarti>()->yer->text(), u("Adres Bilgisi Girilmemiş"));
}

TEST_F(ArbPanel, IlkOturumDenetimleriSirayla) {
    bas("ℹ️ İlk Oturum Tutanağı");
    auto* k = kart<ArbIlkOturumKarti>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->saat->text(), u("14:00"));
    EXPECT_EQ(k->oturum_no->text(), u("1"));
    // Two fields are emptied and no party is ticked, so three checks would fail at once. Each
    // press must report just the first in the order party, place, session number, and each repair
    // lets the next one show.
    k->oturum_no->clear();
    k->yer->clear();
    k->onay_butonu()->click();
    EXPECT_TRUE(uyarilar().value(0).startsWith(u("Kişi Seçimi Gerekli|")));
    k->liste()->kutular()[0]->setChecked(true);
    k->onay_butonu()->click();
    EXPECT_TRUE(uyarilar().value(0).startsWith(u("Eksik Bilgi|Lütfen toplantı tarihi")));
    // Makes up for the emptied place, so the next press gets as far as the session number.
    k->telekonferans->setChecked(true);
    k->onay_butonu()->click();
    EXPECT_TRUE(uyarilar().value(0).startsWith(u("Eksik Bilgi|Lütfen oturum numarası")));
    EXPECT_FALSE(k->kapatildi());
    k->oturum_no->setText(u("2"));
    k->e_imza->setChecked(true);
    k->onay_butonu()->click();
    ASSERT_TRUE(istek_bekle(1));
    // Copied out because `son_istek` returns a temporary that is gone at the end of this
    // statement.
    const QVariantMap v = *son_istek().veri;
    EXPECT_EQ(son_istek().tip, u("Arb IlkOturum"));
    EXPECT_EQ(v.value("toplanti_yer").toString(), u("Telekonferans"));
    EXPECT_EQ(v.value("oturum_no").toString(), u("2"));
    EXPECT_TRUE(v.value("e_imza").toBool());
    EXPECT_EQ(v.value("manuel_taraf_adlari").toString(), u("Ayşe Yılmaz"));
}

TEST_F(ArbPanel, AnlasmaYalnizMetniIster) {
    bas("🤝 Anlaşma Tutanağı");
    auto* k = kart<ArbAnlasmaKarti>();
    ASSERT_NE(k, nullptr);
    // Date and time may stay empty: the only complaint is about the missing text, and the request
    // goes out with both blank.
    k->tarih->clear();
    k->saat->clear();
    k->onay_butonu()->click();
    EXPECT_EQ(uyarilar(), QStringList{u("Eksik|Lütfen anlaşma detaylarını yazınız.\n\nEksik bilgiyle devam edemezsiniz.")});
    k->detay->setPlainText(u("  Karşı taraf 50.000 TL ödeyecek.  "));
    k->onay_butonu()->click();
    ASSERT_TRUE(istek_bekle(1));
    EXPECT_EQ(son_istek().veri->value("anlasma_detayi").toString(), u("Karşı taraf 50.000 TL ödeyecek."));
    EXPECT_EQ(son_istek().veri->value("toplanti_tarihi").toString(), QString());
    EXPECT_EQ(son_istek().veri->value("toplanti_saati").toString(), QString());
}

TEST_F(ArbPanel, AnlasamamaSecimDegisinceBlokYenilenir) {
    bas("🚫 Anlaşamama Tutanağı");
    auto* k = kart<ArbAnlasamamaKarti>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->secim(), 2);
    ASSERT_EQ(k->metinler.size(), 3);
    EXPECT_EQ(k->tarih_etiketi->text(), u("Tarih:"));
    // Typed to be lost: going to choice 1 and back builds the block anew, so the standard text
    // must return in place of this one. The lists on the card are read again after each switch
    // because they then hold other widgets.
    k->metinler[0]->setPlainText(u("yazılan teklif"));
    k->alternatif1->click();
    EXPECT_EQ(k->tarih_etiketi->text(), u("İlk Oturum Tarihi:"));
    ASSERT_EQ(k->katilmayan_kutulari.size(), 3);
    k->alternatif2->click();
    ASSERT_EQ(k->metinler.size(), 3);
    EXPECT_EQ(k->metinler[0]->toPlainText(), u("……… tarafın/tarafların ……… şeklindeki teklifine/tekliflerine"));
    EXPECT_EQ(k->metinler[2]->toPlainText(), u("…… ve …… hususlarında"));
    k->alternatif1->click();
    // Three ticked names show the joining rule: commas between them, and " ve " before the last.
    for (QCheckBox* c : k->katilmayan_kutulari) {
        c->setChecked(true);
    }
    k->onay_butonu()->click();
    ASSERT_TRUE(istek_bekle(1));
    EXPECT_EQ(son_istek().veri->value("katilmayan_taraf").toString(),
              u("Ayşe Yılmaz, Deniz Gıda Ltd. Şti. ve Mehmet Öztürk"));
    EXPECT_EQ(son_istek().veri->value("ilk_oturum_tarihi").toString(), u("05.03.2026"));
}

// Answers the next format card with `bicim` (none: its close mark). A polling timer, as the card waits
// in a loop of its own.
void formati_cevapla(QWidget* pencere, std::optional<QString> bicim) {
    auto* t = new QTimer(pencere);
    QObject::connect(t, &QTimer::timeout, pencere, [t, pencere, bicim] {
        for (ArbFormatKarti* f : pencere->findChildren<ArbFormatKarti*>()) {
            if (!f->kapatildi()) {
                // Stopped before the click, so that no further tick can press the same card again.
                // The timer is deleted later because this code runs inside its own signal.
                t->stop();
                t->deleteLater();
                (bicim ? (*bicim == u("pdf") ? f->pdf_butonu() : f->udf_butonu()) : f->btn_close())->click();
                return;
            }
        }
    });
    t->start(10);
}

TEST_F(ArbPanel, UcretFormlari) {
    bas("💰 Harcama Pusulası");
    auto* k = kart<ArbUcretFormu>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->title_label()->text(), u("💰 Harcama Pusulası"));
    EXPECT_NE(k->not_etiketi, nullptr);
    EXPECT_EQ(k->birim->text(), u("... Cumhuriyet Başsavcılığı"));
    EXPECT_EQ(pencere.focusWidget(), k->birim);
    // "0.00" as filled in; then both empty: only the unit is reported, the focus goes to it.
    QTest::keyClick(k->tutar, Qt::Key_Return);
    EXPECT_EQ(uyarilar(), QStringList{u("Geçersiz Tutar|Brüt tutar 0'dan büyük olmalıdır.")});
    k->birim->clear();
    k->tutar->clear();
    k->onay_butonu()->click();
    EXPECT_EQ(uyarilar(), QStringList{u("Eksik Bilgi|Lütfen harcama birimini giriniz.")});
    // The focus moves back through the event loop after the warning has closed, so events have to
    // run before it is checked.
    QTest::qWait(20);
    EXPECT_EQ(pencere.focusWidget(), k->birim); // back in the faulty field once the warning is closed
    k->birim->setText(u("Kadıköy Cumhuriyet Başsavcılığı"));
    // A decimal comma is accepted: "1500,50" arrives at the builder as the number 1500.5.
    k->tutar->setText(u("1500,50"));
    formati_cevapla(&pencere, u("pdf"));
    QTest::keyClick(k->tutar, Qt::Key_Return);
    ASSERT_TRUE(istek_bekle(1));
    Kayit r = son_istek();
    EXPECT_EQ(r.tip, u("Harcama Pusulası"));
    EXPECT_EQ(r.veri->value("hedef_format").toString(), u("pdf"));
    EXPECT_DOUBLE_EQ(r.veri->value("brut_tutar").toDouble(), 1500.5);
    EXPECT_EQ(r.veri->value("harcama_birimi").toString(), u("Kadıköy Cumhuriyet Başsavcılığı"));

    // The administrative forms: no note, Return does nothing, the button confirms.
    for (const auto& [dugme, tip] : {std::pair{"👨⚖️ İdari İşler (Avukat)", "Arb UstYazi Idari Avukat"},
                                     std::pair{"👮♂️ İdari İşler (Memur)", "Arb UstYazi Idari Memur"}}) {
        bas(dugme);
        auto* f = kart<ArbUcretFormu>();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->not_etiketi, nullptr);
        f->tutar->setText(u("2500"));
        QTest::keyClick(f->tutar, Qt::Key_Return);
        // Gives a wrongly triggered confirmation time to show itself before the checks that
        // nothing happened.
        QTest::qWait(20);
        EXPECT_FALSE(f->kapatildi());
        EXPECT_TRUE(acik<ArbFormatKarti>().isEmpty());
        // Taken before the press, so the new request is number n + 1 however quickly the worker
        // records it.
        const int n = istek_sayisi();
        formati_cevapla(&pencere, u("udf"));
        f->onay_butonu()->click();
        ASSERT_TRUE(istek_bekle(n + 1));
        EXPECT_EQ(son_istek().tip, u(tip));
        EXPECT_EQ(son_istek().veri->value("hedef_format").toString(), u("udf"));
    }

    // A closed format prompt sends nothing and leaves no form.
    const int n = istek_sayisi();
    bas("💰 Harcama Pusulası");
    auto* f = kart<ArbUcretFormu>();
    ASSERT_NE(f, nullptr);
    f->tutar->setText(u("100"));
    formati_cevapla(&pencere, std::nullopt);
    f->onay_butonu()->click();
    // There is no event to wait for when nothing should happen, so a fixed pause gives a stray
    // request time to arrive.
    QTest::qWait(100);
    EXPECT_EQ(istek_sayisi(), n);
    EXPECT_TRUE(acik<ArbFormatKarti>().isEmpty());
    EXPECT_TRUE(acik<ArbUcretFormu>().isEmpty());
}

// Covers both ways out of a card, the close mark and Escape. Text already typed makes no
// difference: nothing is sent and no card remains.
TEST_F(ArbPanel, KapatmaIsaretiHicbirSeyGondermez) {
    bas("🤝 Anlaşma Tutanağı");
    auto* k = kart<ArbAnlasmaKarti>();
    ASSERT_NE(k, nullptr);
    k->detay->setPlainText(u("metin"));
    k->btn_close()->click();
    bas("🚫 Anlaşamama Tutanağı");
    ASSERT_NE(kart<ArbAnlasamamaKarti>(), nullptr);
    QTest::keyClick(kart<ArbAnlasamamaKarti>(), Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_EQ(istek_sayisi(), 0);
    EXPECT_EQ(veri_kartlari(), 0);
}

TEST_F(ArbPanel, KlavyeIleTikVeOnay) {
    bas("🔒 KVKK Aydınlatma Metni");
    auto* k = kart<ArbTarafSecimKarti>();
    ASSERT_NE(k, nullptr);
    // The card opens with the focus on its first box, so it can be used from the keyboard at once.
    EXPECT_EQ(pencere.focusWidget(), k->liste()->kutular()[0]);
    QTest::keyClick(k->liste()->kutular()[0], Qt::Key_Space);
    EXPECT_TRUE(k->liste()->kutular()[0]->isChecked());
    k->onay_butonu()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(k->onay_butonu(), Qt::Key_Return);
    ASSERT_TRUE(istek_bekle(1));
    EXPECT_EQ(son_istek().veri->value("manuel_taraf_adlari").toString(), u("Ayşe Yılmaz"));
}

TEST_F(ArbPanel, SonrakiIstekYeniDosyayiOkur) {
    bas("🏛️ Daire Bşk. (Vazgeçme)");
    ASSERT_TRUE(istek_bekle(1));
    EXPECT_EQ(son_istek().dosya, dosya_id);
    sayfa = veri(bos_dosya, std::nullopt);
    // The page changes first and the signal follows, so whoever reacts to it already reads the new
    // file.
    emit okuyucu->gosterilen_dosya_degisti();
    bas("🏛️ Daire Bşk. (Vazgeçme)");
    ASSERT_TRUE(istek_bekle(2));
    EXPECT_EQ(son_istek().dosya, bos_dosya);
    // The party cards read the new file too.
    bas("🔒 KVKK Aydınlatma Metni");
    EXPECT_EQ(veri_kartlari(), 0);
    EXPECT_EQ(uyarilar().size(), 1);
}

// Two requests are held in the builder while a third throws, so the counter and the cursor can be
// checked with work still going on. `birak` is atomic because this thread sets it while the
// workers poll it.
TEST_F(ArbPanel, MesgulSayaciVeBeklenmedikHata) {
    std::atomic<bool> birak{false};
    ArabulucuEvrakPaneli::olusturucu_ayarla([&](DBManager&, arb::ArbBelgeArayuzu&, const arb::DosyaAcici&,
                                                const arb::BelgeIstegi& i) -> arb::BelgeSonucu {
        if (i.belge_tipi == u("Arb UstYazi Daire Anlasma")) {
            throw std::runtime_error("şablon okunamadı");
        }
        while (!birak) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return {};
    });
    bas("🏛️ Daire Bşk. (Vazgeçme)");
    bas("🏛️ Daire Bşk. (Anlaşamama)");
    // Counted at the press itself: no events have been handled in between, and both requests are
    // still held.
    EXPECT_EQ(panel->mesgul_sayisi(), 2);
    EXPECT_EQ(panel->cursor().shape(), Qt::WaitCursor);
    // The failing one ends alone: "Hata" with the reason; the cursor stays for the other two.
    QSignalSpy bitti(panel, &ArabulucuEvrakPaneli::istek_bitti);
    // Runs alongside the two held requests; different documents do not wait for each other.
    bas("🏛️ Daire Bşk. (Anlaşma)");
    ASSERT_TRUE(bitti.wait(3000));
    // The signal's second argument is the result as a number; -1 stands for a builder that threw
    // instead of returning a state.
    EXPECT_EQ(bitti.at(0).at(1).toInt(), -1);
    EXPECT_EQ(uyarilar(), QStringList{u("Hata|şablon okunamadı")});
    EXPECT_EQ(panel->mesgul_sayisi(), 2);
    EXPECT_EQ(panel->cursor().shape(), Qt::WaitCursor);
    birak = true;
    // Three ends in all: the failed one already seen and the two just released. Only after the
    // last does the cursor go back to the arrow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bitti.size() == 3; }, 3000));
    EXPECT_EQ(panel->mesgul_sayisi(), 0);
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ArbPanel, PanelGidinceSorularCevapsiz) {
    // Still -1 if the builder never got past its questions. Otherwise 1 is added for a chosen
    // format and 2 for a "yes", so both would give 3, and 0 means neither was answered.
    std::atomic<int> cevap_var{-1};
    std::atomic<bool> sordu{false};
    ArabulucuEvrakPaneli::olusturucu_ayarla([&](DBManager&, arb::ArbBelgeArayuzu& a, const arb::DosyaAcici&,
                                                const arb::BelgeIstegi&) -> arb::BelgeSonucu {
        sordu = true;
        const std::optional<QString> f = a.format_sor(true);
        const bool evet = a.soru(u("Başarılı"), u("Açmak ister misiniz?"));
        cevap_var = (f.has_value() ? 1 : 0) + (evet ? 2 : 0);
        return {};
    });
    bas("🏛️ Daire Bşk. (Vazgeçme)");
    // Waits without handling events, so the question stays unanswered.
    for (int i = 0; i < 3000 && !sordu; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(sordu.load());
    // The panel goes while its request waits for the interface: the question answers "closed".
    delete panel;
    // Keeps `TearDown` from deleting the panel a second time.
    panel = nullptr;
    EXPECT_EQ(cevap_var.load(), 0);
}

TEST_F(ArbPanel, KapanirkenSorularCevapsizVeIsBeklenir) {
    std::atomic<int> cevap{-1};
    ArabulucuEvrakPaneli::olusturucu_ayarla([&](DBManager&, arb::ArbBelgeArayuzu& a, const arb::DosyaAcici&,
                                                const arb::BelgeIstegi&) -> arb::BelgeSonucu {
        // The pause lets the closing below begin first, so the date question is asked while
        // background work is already shutting down.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        cevap = a.tarih_sor(u("Son Tutanak Tarihi")).has_value() ? 1 : 0;
        return {};
    });
    bas("🏛️ Daire Bşk. (Vazgeçme)");
    // Blocks until the running request has ended. The question must come back without a date, or
    // worker and interface would wait for each other.
    arka_isleri_kapat(); // the shell's closing, before the store shuts down
    EXPECT_EQ(cevap.load(), 0);
    EXPECT_EQ(panel->calisan_istek(), 0);
    // Opened again because the switch outlives this case.
    arka_isleri_ac();
}

} // namespace

namespace {

// Answers every date and format card and every question as they come (date as filled in, UDF, "no").
class KartCevaplayici : public QObject {
public:
    // Unlike `formati_cevapla` it goes on answering until it is destroyed, as two requests bring
    // several cards. The ticks also arrive inside a card's own waiting loop. The window must
    // outlive this object, as the lambda keeps its plain pointer.
    explicit KartCevaplayici(QWidget* pencere) {
        connect(&zaman_, &QTimer::timeout, this, [pencere] {
            for (ArbTarihKarti* k : pencere->findChildren<ArbTarihKarti*>()) {
                if (!k->kapatildi()) {
                    k->onay_butonu()->click();
                }
            }
            for (ArbFormatKarti* k : pencere->findChildren<ArbFormatKarti*>()) {
                if (!k->kapatildi()) {
                    k->udf_butonu()->click();
                }
            }
            for (ModernConfirm* c : pencere->findChildren<ModernConfirm*>()) {
                if (!c->kapatildi()) {
                    c->btn_hayir()->click();
                }
            }
        });
        zaman_.start(10);
    }

private:
    QTimer zaman_;
};

// With the real builder: two presses for the same cover letter of one case both end written, one after
// the other, and the file they share is whole.
TEST_F(ArbPanel, AyniBelgeIkiKezGercekOlusturucuyla) {
    // The macro has to be a string literal, since it is joined with the path at compile time.
    const QString kaynak = QStringLiteral(MIRVELTA_KAYNAK_KAYNAGI "/SABLONLAR/ARABULUCULUK");
    const QString hedef = QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/ARABULUCULUK"));
    QDir().mkpath(hedef);
    for (const QFileInfo& f : QDir(kaynak).entryInfoList({QStringLiteral("*.udf")}, QDir::Files)) {
        // The copy fails if the target exists, so this relies on the temporary folder being new
        // for each case.
        ASSERT_TRUE(QFile::copy(f.filePath(), QDir(hedef).filePath(f.fileName())));
    }
    // An empty function removes the recorder set in `SetUp` and brings the real builder back.
    ArabulucuEvrakPaneli::olusturucu_ayarla({});
    QStringList acilan;
    // Takes the place of really opening a document. The paths are collected, so the end of the
    // case can show that a "no" opens nothing.
    ArabulucuEvrakPaneli::acici_ayarla([&](const QString& yol) {
        acilan << yol;
        return true;
    });
    KartCevaplayici cevaplayici(&pencere);
    QSignalSpy bitti(panel, &ArabulucuEvrakPaneli::istek_bitti);
    bas("🏛️ Daire Bşk. (Vazgeçme)");
    bas("🏛️ Daire Bşk. (Vazgeçme)");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bitti.size() == 2; }, 20000));
    for (const QList<QVariant>& b : bitti) {
        EXPECT_EQ(b.at(1).toInt(), static_cast<int>(arb::BelgeSonucu::Durum::Olusturuldu));
    }
    EXPECT_EQ(panel->mesgul_sayisi(), 0);
    QStringList udf;
    // Searches the whole temporary home. Two presses must leave exactly one document, because both
    // build the same name and the second writes to the file of the first.
    for (QDirIterator it(ortam.ev(), {QStringLiteral("*.udf")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        udf << it.next();
    }
    ASSERT_EQ(udf.size(), 1) << udf.join(' ').toStdString();
    // The number "2026/7" becomes "2026-7", as a slash cannot stand in a file name, and the blanks
    // in the document key become underscores.
    EXPECT_TRUE(udf[0].endsWith(u("2026-7_Arb_UstYazi_Daire_Vazgecme.udf"))) << udf[0].toStdString();
    QFile f(udf[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == "PK"); // a whole zip
    EXPECT_TRUE(acilan.isEmpty()); // both offered, neither opened ("no")
}

} // namespace
