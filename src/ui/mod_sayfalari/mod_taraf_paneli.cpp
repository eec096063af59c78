/*
 * Builds the party editor of a detail page from the mode's description and carries edits between
 * its form, its table and the model. A button or a selection change runs a handler inside
 * korumali; the handler reads the form or the marked rows, calls model_, then writes the outcome
 * back into the widgets. The handlers share the two ids the model remembers: adding needs an
 * active file, while updating and deleting need a party chosen earlier. Messaging starts from the
 * marked rows instead and, for a mediation row with two numbers, passes through a separate
 * recipient window before the template popup opens.
 */
#include "mod_taraf_paneli.h"

#include "ui/sayfa/kabuk_arayuzu.h"

#include "core/veritabani/dbmanager.h"
#include "detay_stilleri.h"
#include "ui/bilesenler/tablo_sutunlari.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"
#include "ui/bilesenler/whatsapp_popup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace mirvelta::ui {

namespace {

QFont yazi_tipi_k(int boyut, bool kalin = false) {
    return yazi(QStringLiteral("Segoe UI"), boyut, kalin);
}

QPushButton* dugme(const QString& metin, const QString& stil, QWidget* ust) {
    auto* b = new QPushButton(metin, ust);
    b->setFont(yazi_tipi_k(12, true));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(stil);
    b->setMinimumHeight(olc(30));
    return b;
}

} // namespace

// Keeps a pointer to the description, so `t` must outlive the panel. The model receives a callback
// for the store instead of a reference, and that callback reads `controller`; the member order in
// the class has controller set before model_ is built.
ModTarafYonetimiPaneli::ModTarafYonetimiPaneli(const DetayTanimi& t, QWidget* parent,
                                               KabukArayuzu* controller_, std::optional<qint64> dosya_id)
    : QWidget(parent), controller(controller_), t_(&t),
      model_(t, [this]() -> DBManager& { return depo_al(); }) {
    arayuz_olustur();
    // Loading comes after arayuz_olustur because dosya_yukle clears the table and the form, which
    // have to exist by then.
    if (dosya_id) {
        dosya_yukle(dosya_id);
    }
}

// Asks the shell at each call instead of keeping a reference; the model's callback ends up here as
// well.
DBManager& ModTarafYonetimiPaneli::depo_al() {
    return kabuk_deposu(controller);
}

void ModTarafYonetimiPaneli::arayuz_olustur() {
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(olc(6));

    auto* baslik = new QLabel(t_->taraf_basligi, this);
    baslik->setFont(yazi_tipi_k(13, true));
    baslik->setStyleSheet(renkli(t_->mod == CalismaModu::Arabuluculuk
                                     ? QStringLiteral("color: {TURUNCU_KOYU};")
                                     : QStringLiteral("color: {KIRMIZI_KOYU};")));
    dis->addWidget(baslik);

    auto* izgara = new QGridLayout();
    izgara->setHorizontalSpacing(olc(6));
    izgara->setVerticalSpacing(olc(2));
    // Makes the input for one described field: an editable list for "tur", a plain line for the
    // rest. form() and form_doldur() recognise exactly these two widget classes, so a field of a
    // third class would be skipped by both without any message.
    const auto alan_kur = [&](const TarafFormAlani& a) -> QWidget* {
        if (a.anahtar == QLatin1String("tur")) {
            auto* cb = new QComboBox(this);
            cb->setEditable(true);
            cb->addItems(t_->taraf_sifatlari);
            // Adding items to an empty combo box makes the first one current. Without these two
            // calls a new form would already carry the first role of the list.
            cb->setCurrentIndex(-1);
            cb->setEditText(QString());
            Tema::ornek().rol_ata(cb, QStringLiteral("alan"));
            return cb;
        }
        auto* e = new QLineEdit(this);
        Tema::ornek().rol_ata(e, QStringLiteral("alan"));
        return e;
    };
    int sutun = 0;
    // The upper fields take one column each, with the label in grid row 0 and the input in row 1.
    // The key serves both as the object name and as the taraf_ent key, so a key used twice would
    // leave just the later widget in the map.
    for (const TarafFormAlani& a : t_->taraf_form_ust) {
        auto* l = new QLabel(a.etiket, this);
        l->setFont(yazi_tipi_k(11));
        izgara->addWidget(l, 0, sutun);
        QWidget* w = alan_kur(a);
        w->setObjectName(a.anahtar);
        izgara->addWidget(w, 1, sutun);
        taraf_ent.insert(a.anahtar, w);
        ++sutun;
    }
    // The second row: the address three columns wide, then the phone and the representative.
    int alt = 0;
    for (const TarafFormAlani& a : t_->taraf_form_alt) {
        // With the address first and two more fields after it, the inputs start at columns 0, 3
        // and 4, and `alt` ends at 5. The label stays in the first column of its field.
        const int genislik = a.anahtar == QLatin1String("adres") ? 3 : 1;
        auto* l = new QLabel(a.etiket, this);
        l->setFont(yazi_tipi_k(11));
        izgara->addWidget(l, 2, alt);
        QWidget* w = alan_kur(a);
        w->setObjectName(a.anahtar);
        izgara->addWidget(w, 3, alt, 1, genislik);
        taraf_ent.insert(a.anahtar, w);
        alt += genislik;
    }
    // Stretches as many columns as the wider of the two rows uses: four fields above and a lower
    // row ending at 5 give columns 0 to 4 equal shares.
    for (int c = 0; c < std::max(sutun, alt); ++c) {
        izgara->setColumnStretch(c, 1);
    }
    dis->addLayout(izgara);

    auto* dugmeler = new QHBoxLayout();
    btn_ekle = dugme(QStringLiteral("EKLE"), detay_stili::gri_dugme(), this);
    btn_guncelle = dugme(QStringLiteral("GÜNCELLE"), detay_stili::gri_dugme(), this);
    btn_sil = dugme(QStringLiteral("SİL"), detay_stili::kirmizi_cerceve(), this);
    btn_temizle = dugme(QStringLiteral("TEMİZLE"), detay_stili::gri_dugme(), this);
    btn_whatsapp = dugme(QStringLiteral("💬 WhatsApp"), detay_stili::whatsapp_dugmesi(), this);
    for (QPushButton* b : {btn_ekle, btn_guncelle, btn_sil, btn_temizle}) {
        dugmeler->addWidget(b);
    }
    // The stretch separates the four form buttons on the left from the WhatsApp button on the
    // right.
    dugmeler->addStretch(1);
    dugmeler->addWidget(btn_whatsapp);
    dis->addLayout(dugmeler);

    tree = new QTableView(this);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setModel(&model_.tablo());
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be marked, yet on_taraf_select and wa_gonder both work on the topmost one.
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setAlternatingRowColors(true);
    tree->verticalHeader()->hide();
    tree->setWordWrap(false);
    tree->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < t_->taraf_sutunlari.size(); ++c) {
        tree->setColumnWidth(c, olc(t_->taraf_sutunlari.at(c).genislik));
    }
    sutunlari_icerige_gore(tree);
    const bool uzl = t_->mod == CalismaModu::Uzlastirma;
    // The style is rebuilt from the `koyu` flag handed in. Conciliation writes rows in plain black
    // or white, mediation in the theme's main text colour. Two kinds of placeholder meet here:
    // arg() fills %1 to %3 first, and the names in braces are left for Tema::stil.
    Tema::ornek().bagla(tree, [this, uzl](bool koyu) {
        const QString tek = koyu ? renk::KOYU_YUZEY.metin() : renk::BEYAZ.metin();
        const QString cift = koyu ? renk::TARAF_CIFT_SATIR_KOYU.metin() : renk::TARAF_CIFT_SATIR_ACIK.metin();
        const QString yazi_rengi =
            uzl ? (koyu ? renk::BEYAZ.metin() : renk::SIYAH.metin()) : YAZI_ANA.renk(koyu);
        tree->setStyleSheet(
            Tema::stil(QStringLiteral("QTableView { background: %1; alternate-background-color: %2;"
                                      " color: %3; gridline-color: {KENARLIK};"
                                      " border: 1px solid {KENARLIK};"
                                      " selection-background-color: {VURGU_MAVI};"
                                      " selection-color: white; }"
                                      "QHeaderView::section { background: {KART_ZEMIN};"
                                      " color: {YAZI_ANA}; border: none;"
                                      " border-right: 1px solid {KENARLIK}; padding: 4px;"
                                      " font-weight: bold; }")
                           .arg(tek, cift, yazi_rengi),
                       koyu));
    });
    dis->addWidget(tree, 1);

    // Has to follow setModel: a view gets its selection model from that call, so an earlier
    // connect would have nothing to listen to.
    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { korumali([this] { on_taraf_select(); }, QStringLiteral("Taraf seçimi")); });
    connect(btn_ekle, &QPushButton::clicked, this, [this] { korumali([this] { kisi_ekle(); }); });
    connect(btn_guncelle, &QPushButton::clicked, this, [this] { korumali([this] { kisi_guncelle(); }); });
    connect(btn_sil, &QPushButton::clicked, this, [this] { korumali([this] { kisi_sil(); }); });
    connect(btn_temizle, &QPushButton::clicked, this, [this] { korumali([this] { formu_temizle(); }); });
    connect(btn_whatsapp, &QPushButton::clicked, this, [this] { korumali([this] { wa_gonder(); }); });
}

// Returns the texts as typed, untrimmed, under the description's keys. For the editable list
// currentText() is the text in its edit line, so a role outside the list is returned too.
TarafFormu ModTarafYonetimiPaneli::form() const {
    TarafFormu f;
    for (auto it = taraf_ent.constBegin(); it != taraf_ent.constEnd(); ++it) {
        if (auto* cb = qobject_cast<QComboBox*>(it.value())) {
            f.insert(it.key(), cb->currentText());
        } else if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
            f.insert(it.key(), e->text());
        }
    }
    return f;
}

// Walks the widgets, not the map: a key absent from `f` yields an empty string and blanks its
// field. That is why form_doldur({}) clears the whole form, and why a partial map would also wipe
// the other fields.
void ModTarafYonetimiPaneli::form_doldur(const TarafFormu& f) {
    for (auto it = taraf_ent.constBegin(); it != taraf_ent.constEnd(); ++it) {
        const QString deger = f.value(it.key());
        if (auto* cb = qobject_cast<QComboBox*>(it.value())) {
            // findText gives -1 for a role that is not in the list, and setting index -1 empties
            // the edit line. The text is therefore written after the index; the other way round a
            // hand-typed role would vanish.
            const int i = cb->findText(deger);
            cb->setCurrentIndex(i);
            cb->setEditText(deger);
        } else if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
            e->setText(deger);
            // setText leaves the cursor at the end, which would show the tail of a long address;
            // position 0 shows its beginning.
            e->setCursorPosition(0);
        }
    }
}

// Turns the marked rows into party ids. Qt does not promise the rows in table order, so they are
// sorted first: rows marked as 5, then 2, give the ids of rows 2 and 5. Callers rely on this when
// they take the first id as the topmost party.
QList<qint64> ModTarafYonetimiPaneli::selection() const {
    QList<int> satirlar;
    for (const QModelIndex& i : tree->selectionModel()->selectedRows()) {
        satirlar << i.row();
    }
    std::sort(satirlar.begin(), satirlar.end());
    QList<qint64> idler;
    for (const int s : satirlar) {
        // The cast is needed because this method is const while tablo() is called on a non-const
        // model; the call just looks up an id.
        idler << const_cast<TarafPaneliModeli&>(model_).tablo().taraf_id(s);
    }
    return idler;
}

void ModTarafYonetimiPaneli::dosya_yukle(std::optional<qint64> dosya_id) {
    // A party of another file never stays in the form: it would be added to this one by "EKLE".
    const bool baska_dosya = dosya_id != model_.aktif_dosya_id();
    // The comparison above is made before the load, since afterwards the model would answer with
    // the new id. Two empty ids count as equal.
    QString hata;
    // A failed load is logged without a dialog, and the clearing below still takes place for a
    // different file.
    if (!model_.dosya_yukle(dosya_id, &hata)) {
        qWarning().noquote() << QStringLiteral("Taraflar yüklenemedi: ") + hata;
    }
    // Reloading the same file skips this block, so text being typed into the form survives a
    // refresh.
    if (baska_dosya) {
        tree->clearSelection();
        form_doldur({});
    }
}

void ModTarafYonetimiPaneli::bosalt() {
    model_.bosalt();
    tree->clearSelection();
    form_doldur({});
}

// Goes from the topmost marked id to its row, lets the model remember that party and copies its
// values into the form. An empty selection returns early: the form and the remembered party stay
// as they are until formu_temizle or another selection changes them.
void ModTarafYonetimiPaneli::on_taraf_select() {
    const QList<qint64> secili = selection();
    if (secili.isEmpty()) {
        return;
    }
    if (const auto f = model_.sec(model_.tablo().satir_bul(secili.constFirst()))) {
        form_doldur(*f);
    }
}

// Clearing the table's selection runs on_taraf_select, which returns at once on an empty
// selection, so the form has to be blanked separately. Adding and deleting both finish here.
void ModTarafYonetimiPaneli::formu_temizle() {
    model_.temizle();
    tree->clearSelection();
    form_doldur({});
}

// Without an active file the press does nothing. When the model refuses, the error is shown and
// the form keeps its text for correction; it is emptied just after a successful add.
void ModTarafYonetimiPaneli::kisi_ekle() {
    if (!model_.aktif_dosya_id()) {
        return;
    }
    QString hata;
    if (!model_.ekle(form(), &hata)) {
        modern_showerror(QStringLiteral("Hata"), hata);
        return;
    }
    formu_temizle();
}

// Writes the form to the party the model remembers, not to whatever rows are marked at that
// moment. With none remembered, conciliation shows a warning and mediation stays silent.
void ModTarafYonetimiPaneli::kisi_guncelle() {
    if (!model_.secili_taraf_id()) {
        if (t_->mod == CalismaModu::Uzlastirma) {
            modern_showwarning(QStringLiteral("Uyarı"), QStringLiteral("Güncellenecek kişiyi seçiniz."));
        }
        return;
    }
    QString hata;
    if (!model_.guncelle(form(), &hata)) {
        modern_showerror(QStringLiteral("Hata"), hata);
        return;
    }
    // The table was reloaded: select the remembered party's row again without refilling the form.
    const int satir = model_.tablo().satir_bul(*model_.secili_taraf_id());
    // satir_bul answers with a negative row when the party is not in the reloaded table; then no
    // row is selected, but the success message still appears.
    if (satir >= 0) {
        // selectRow would emit selectionChanged and so run on_taraf_select; the blocker lasts
        // until the end of this block.
        const QSignalBlocker engel(tree->selectionModel());
        tree->selectRow(satir);
    }
    modern_showinfo(QStringLiteral("Tamam"), t_->guncellendi_mesaji);
}

// The model deletes the party it remembers; the marked rows are not passed to it. The question
// comes before the store is touched, and a failure leaves the form and the selection in place.
void ModTarafYonetimiPaneli::kisi_sil() {
    if (!model_.secili_taraf_id()) {
        return;
    }
    if (!modern_askyesno(QStringLiteral("Sil"), t_->silme_sorusu, nullptr, SoruTuru::Yikici)) {
        return;
    }
    QString hata;
    if (!model_.sil(&hata)) {
        modern_showerror(QStringLiteral("Hata"), hata);
        return;
    }
    formu_temizle();
}

// Reads the file's record at each call. No active file, no record and a record without a number
// all give an empty string, which the callers pass on as it is.
QString ModTarafYonetimiPaneli::dosya_no() {
    if (!model_.aktif_dosya_id()) {
        return {};
    }
    const auto d = depo_al().dosya_getir(*model_.aktif_dosya_id());
    return d ? d->uzlastirma_no.value_or(QString()) : QString();
}

// Starts from the marked rows instead of the remembered party. With no row marked, conciliation
// warns and mediation does nothing.
void ModTarafYonetimiPaneli::wa_gonder() {
    const QList<qint64> secili = selection();
    const bool arb = t_->mod == CalismaModu::Arabuluculuk;
    if (secili.isEmpty()) {
        if (!arb) {
            modern_showwarning(QStringLiteral("Uyarı"), QStringLiteral("Lütfen listeden bir kişi seçin."));
        }
        return;
    }
    // The row is used by position below: in the conciliation branch 2 is the name and 7 the phone.
    // A change to the order of these values must be followed here. QStringList::value gives an
    // empty string for a position past the end.
    const QStringList d = model_.tablo().degerler(model_.tablo().satir_bul(secili.constFirst()));
    if (arb) {
        const ArbWaSecimi s = arb_wa_secimi(d.value(4), d.value(7), d.value(2), d.value(6));
        switch (s.tur) {
        case ArbWaSecimi::Tur::NumaraYok:
            modern_showerror(QStringLiteral("Hata"), QStringLiteral("Geçerli telefon numarası bulunamadı."));
            return;
        // Both numbers exist, so the user chooses first. The representative's text goes over
        // trimmed but otherwise raw, because _wa_secim_popup derives the displayed name itself.
        case ArbWaSecimi::Tur::Ikisi:
            _wa_secim_popup(s.taraf_no, s.vekil_no, s.taraf_adi, d.value(6).trimmed(), dosya_no());
            return;
        case ArbWaSecimi::Tur::Taraf:
            show_wa_sablon_popup(window(), s.taraf_no, s.taraf_adi, dosya_no(), t_->whatsapp_mod, depo_al());
            return;
        case ArbWaSecimi::Tur::Vekil:
            show_wa_sablon_popup(window(), s.vekil_no, s.vekil_adi, dosya_no(), t_->whatsapp_mod, depo_al());
            return;
        }
        return;
    }
    const QString tel = d.value(7);
    // The popup gets the number returned here, while the error message quotes the cell's text so
    // the user can find the entry.
    const auto no = sayilan_telefon(tel);
    if (!no) {
        modern_showerror(QStringLiteral("Hata"), QStringLiteral("Geçersiz telefon numarası: ") + tel);
        return;
    }
    show_wa_sablon_popup(window(), *no, d.value(2), dosya_no(), t_->whatsapp_mod, depo_al());
}

void ModTarafYonetimiPaneli::_wa_secim_popup(const QString& tel_taraf, const QString& tel_vekil,
                                             const QString& kisi, const QString& kisi_vekil,
                                             const QString& dosya_no_) {
    ArbWaSecimi s;
    s.tur = ArbWaSecimi::Tur::Ikisi;
    s.taraf_no = tel_taraf;
    s.vekil_no = tel_vekil;
    s.taraf_adi = kisi;
    s.vekil_adi = vekil_gorunen_adi(kisi_vekil);
    // The choice window belongs to the top-level window, not to this panel, so it can outlast the
    // panel. The QPointer turns null when the panel is destroyed and the callback then stops.
    QPointer<ModTarafYonetimiPaneli> ben(this);
    // No pointer is kept: the constructor shows the window, and it deletes itself on closing.
    new WaSecimPenceresi(window(), s, [ben, dosya_no_](QList<WhatsAppAlici> alicilar) {
        if (!ben) {
            return;
        }
        // By now the choice window is closed, so after this warning the user starts again from the
        // WhatsApp button. One recipient uses the popup's single form, two use its list form.
        if (alicilar.isEmpty()) {
            modern_showwarning(QStringLiteral("Uyarı"), QStringLiteral("En az bir numara seçin."));
        } else if (alicilar.size() == 1) {
            show_wa_sablon_popup(ben->window(), alicilar.first().telefon, alicilar.first().kisi, dosya_no_,
                                 ben->t_->whatsapp_mod, ben->depo_al());
        } else {
            show_wa_sablon_popup(ben->window(), alicilar, dosya_no_, ben->t_->whatsapp_mod, ben->depo_al());
        }
    });
}

// TEMİZLE and WhatsApp are left out and stay usable when the file may not be edited.
void ModTarafYonetimiPaneli::duzenlenebilir(bool evet) {
    for (QPushButton* b : {btn_ekle, btn_guncelle, btn_sil}) {
        b->setEnabled(evet);
    }
}

// Shows itself at the end of construction, and `gonder` runs once the button is pressed, possibly
// with an empty list. Closing the window by other means does not call it.
WaSecimPenceresi::WaSecimPenceresi(QWidget* master, const ArbWaSecimi& secim,
                                   std::function<void(QList<WhatsAppAlici>)> gonder)
    : QWidget(master, Qt::Dialog) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("WhatsApp - Alıcı Seçimi"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(olc(380), olc(200));
    setObjectName(QStringLiteral("wa_secim"));
    Tema::ornek().bagla(this, [this](bool koyu) {
        setStyleSheet(renkli(
            koyu ? QStringLiteral(
                       "#wa_secim { background: {KOYU_BASLIK}; } QLabel, QCheckBox { color: {BEYAZ}; }")
                 : QStringLiteral("#wa_secim { background: {ACIK_YUZEY}; } QLabel, QCheckBox { color: "
                                  "{KOYU_BASLIK}; }")));
    });
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the colour set for #wa_secim would not appear.
    setAttribute(Qt::WA_StyledBackground);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(olc(20), olc(16), olc(20), olc(16));
    auto* soru = new QLabel(QStringLiteral("Mesaj gönderilecek numarayı seçin:"), this);
    soru->setFont(yazi(QStringLiteral("Segoe UI"), 13, true));
    l->addWidget(soru);
    kutu_taraf =
        new QCheckBox(QStringLiteral("Tarafın telefonu (") + secim.taraf_no + QStringLiteral(")"), this);
    kutu_vekil =
        new QCheckBox(QStringLiteral("Vekilin telefonu (") + secim.vekil_no + QStringLiteral(")"), this);
    for (QCheckBox* k : {kutu_taraf, kutu_vekil}) {
        k->setChecked(true);
        k->setFont(yazi(QStringLiteral("Segoe UI"), 12));
        l->addWidget(k);
    }
    btn_gonder = new QPushButton(QStringLiteral("💬 WhatsApp ile Gönder"), this);
    btn_gonder->setFont(yazi(QStringLiteral("Segoe UI"), 12, true));
    btn_gonder->setStyleSheet(detay_stili::whatsapp_dugmesi());
    btn_gonder->setMinimumHeight(olc(34));
    l->addStretch(1);
    l->addWidget(btn_gonder);
    // `secim` and `gonder` are held inside the lambda because the constructor's arguments are gone
    // by the time the button is pressed.
    connect(btn_gonder, &QPushButton::clicked, this, [this, secim, gonder = std::move(gonder)] {
        korumali([&] {
            QList<WhatsAppAlici> alicilar;
            if (kutu_taraf->isChecked()) {
                // A party without a name gets the default recipient text; the representative's
                // name is passed on as it came.
                alicilar.append({secim.taraf_no, secim.taraf_adi.isEmpty()
                                                     ? QString::fromUtf8(WhatsAppGonderimi::VARSAYILAN_KISI)
                                                     : secim.taraf_adi});
            }
            if (kutu_vekil->isChecked()) {
                alicilar.append({secim.vekil_no, secim.vekil_adi});
            }
            // Closing first takes this application-modal window away before `gonder` opens the
            // next one. WA_DeleteOnClose deletes through the event loop, so the lambda and its
            // captures are still alive for the call below.
            close();
            gonder(alicilar);
        });
    });
    if (master != nullptr) {
        const QRect r = master->window()->geometry();
        // Centres over the master's window: 1000 wide against 380 gives an offset of 310. A master
        // smaller than this window gives 0, which aligns the top left corners.
        move(r.x() + std::max(0, (r.width() - width()) / 2),
             r.y() + std::max(0, (r.height() - height()) / 2));
    }
    show();
    raise();
}

} // namespace mirvelta::ui
