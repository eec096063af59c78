/*
 * Lists the cases' finances in a table, adds collections to them and edits their net fee. The list
 * window fills its model from the store reached through the shell, and both buttons work on the id
 * of the selected row. A collection is written at once and the list reloaded. Editing opens a
 * second window, which leaves the calculation to its FinansDuzenleme object, writes the net on
 * KAYDET, has the list window reload and closes itself.
 */
#include "finans_tahsilat_popup.h"

#include "core/veritabani/dbmanager.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/net_ucret_blogu.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tablo_sutunlari.h"
#include "ui/bilesenler/tema.h"
#include "ui/sayfa/kabuk_arayuzu.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace mirvelta::ui {

namespace {

// The title's gold.
constexpr SabitRenk ALTIN{"#f1c40f"};

// A `genislik` of 0 leaves the width free, as the edit window needs for three buttons that share
// its row equally; any positive value is scaled and fixed. The parameter `renk` does not hide the
// namespace in renk::BEYAZ, because a name before :: is not looked up among variables.
QPushButton* dugme(const QString& metin, const QString& renk, const QString& uzeri, int genislik, QWidget* ust) {
    auto* b = new QPushButton(metin, ust);
    b->setFont(yazi(QStringLiteral("Segoe UI"), 13, true));
    b->setFixedHeight(olc(34));
    if (genislik > 0) {
        b->setFixedWidth(olc(genislik));
    }
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(true);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %3; border: none; border-radius: 6px;"
                                    " padding: 4px 12px; }"
                                    "QPushButton:hover, QPushButton:focus { background: %2; }")
                         .arg(renk, uzeri, QString(renk::BEYAZ)));
    return b;
}

// Cancelling gives no value, while OK on an empty line gives an empty string, so the caller can
// tell the two apart.
std::optional<QString> metin_sor(QWidget* ust) {
    bool tamam = false;
    const QString metin = QInputDialog::getText(ust, QStringLiteral("Tahsilat Ekle"),
                                                QStringLiteral("Tahsilat tutarı (örn: 1500,50):"),
                                                QLineEdit::Normal, QString(), &tamam);
    return tamam ? std::optional<QString>(metin) : std::nullopt;
}

} // namespace

// The amount is asked for through the member tahsilat_sor, set here to the input dialog, so
// _tahsilat_ekle does not depend on the dialog itself.
FinansTahsilatPopup::FinansTahsilatPopup(QWidget* parent, KabukArayuzu* kabuk, CalismaModu mod)
    : FramelessPopup(parent, QStringLiteral("Finans ve Tahsilat"), 980, 560), tahsilat_sor(&metin_sor),
      kabuk_(kabuk), mod_(mod) {
    auto* l = new QVBoxLayout(get_content_frame());
    l->setContentsMargins(olc(16), olc(12), olc(16), olc(16));
    l->setSpacing(olc(10));

    auto* ust = new QHBoxLayout;
    auto* baslik = new QLabel(QStringLiteral("💰 Finans ve Tahsilat"), get_content_frame());
    baslik->setFont(yazi(QStringLiteral("Segoe UI"), 21, true));
    baslik->setStyleSheet(QStringLiteral("color: %1;").arg(QString(ALTIN)));
    ust->addWidget(baslik);
    ust->addStretch(1);
    btn_tahsilat = dugme(QStringLiteral("Tahsilat Ekle"), renk::MAVI, renk::MAVI_KOYU, 140, get_content_frame());
    btn_duzenle = dugme(QStringLiteral("Düzenle"), renk::YESIL_KOYU, renk::YESIL, 110, get_content_frame());
    ust->addWidget(btn_tahsilat);
    ust->addWidget(btn_duzenle);
    l->addLayout(ust);

    model_ = new FinansModeli(mod_, this);
    // The model has to exist before this binding, because the callback uses it. The appearance is
    // ignored: the two label colours are the same in both.
    Tema::ornek().bagla(this, [this](bool) { model_->etiket_renkleri(renk::YESIL.qrenk(), renk::TURUNCU.qrenk()); });
    tree = new QTableView(get_content_frame());
    tree->setModel(model_);
    Tema::ornek().rol_ata(tree, QStringLiteral("tablo"));
    // _get_selected_id relies on both settings: selectedRows() reports only rows selected across
    // all columns, and with single selection its first entry is the only one.
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tree->verticalHeader()->hide();
    tree->setShowGrid(false);
    tree->setWordWrap(false);
    tree->setFont(yazi(QStringLiteral("Segoe UI"), 14));
    tree->verticalHeader()->setDefaultSectionSize(olc(32));
    // Each column as wide as its heading and figures need, the spare width shared out among them.
    sutunlari_icerige_gore(tree);
    l->addWidget(tree, 1);

    connect(btn_tahsilat, &QPushButton::clicked, this, [this] { _tahsilat_ekle(); });
    connect(btn_duzenle, &QPushButton::clicked, this, [this] { _duzenle(); });
    _refresh();
    tree->setFocus();
}

DBManager& FinansTahsilatPopup::depo() const {
    return kabuk_deposu(kabuk_);
}

// Also called by the edit window after a save, hence the check that this window has not been
// closed in the meantime.
void FinansTahsilatPopup::_refresh() {
    if (kapatildi()) {
        return;
    }
    model_->yukle(depo().finans_listesi_getir(mod_metni(mod_)));
    // After a reload the same row number may belong to another case, so the user has to select
    // again before the next action.
    tree->clearSelection();
}

std::optional<qint64> FinansTahsilatPopup::_get_selected_id() const {
    const QModelIndexList secili = tree->selectionModel()->selectedRows();
    if (secili.isEmpty()) {
        return std::nullopt;
    }
    // The table shows model_ directly, so the view's row is the model's row. A sorting or
    // filtering proxy between them would require mapping the index back first.
    return model_->kimlik(secili.first().row());
}

// Writes only after three steps have succeeded: a row is selected, the question is not cancelled,
// and tahsilat_tutari gets an amount out of the text. If one fails, the method ends without a
// message and the list stays as it is.
void FinansTahsilatPopup::_tahsilat_ekle() {
    const std::optional<qint64> id = _get_selected_id();
    if (!id) {
        return;
    }
    const std::optional<QString> metin = tahsilat_sor(this);
    if (!metin) {
        return;
    }
    const std::optional<double> tutar = tahsilat_tutari(*metin);
    if (!tutar) {
        return;
    }
    depo().dosya_tahsilat_ekle(*id, *tutar);
    _refresh();
}

void FinansTahsilatPopup::_duzenle() {
    const std::optional<qint64> id = _get_selected_id();
    if (!id) {
        return;
    }
    // Read from the store at the moment of editing, not taken from the table's cells.
    const auto [anlasilan, tahsil] = depo().dosya_finans_getir(*id);
    // An edit window left from an earlier press is closed first, so that two cases are not being
    // edited side by side.
    if (duzenleme_) {
        duzenleme_->close();
    }
    // The constructor shows the window and returns without waiting, so the reload after a save is
    // started by the edit window's kaydet.
    duzenleme_ = new FinansDuzenlemePenceresi(this, depo(), FinansDuzenleme(*id, anlasilan, tahsil));
}

FinansDuzenlemePenceresi::FinansDuzenlemePenceresi(FinansTahsilatPopup* ust, DBManager& depo,
                                                   const FinansDuzenleme& durum)
    : QDialog(ust, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      ust_(ust), depo_(depo), durum_(durum) {
    // The window deletes itself once closed, so it has to be created with new, as _duzenle does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tarife Hesaplayıcı"));
    // Blocks input to the application's other windows while this one is open, although show()
    // below does not hold up the calling code.
    setWindowModality(Qt::ApplicationModal);
    resize(520, 420);
    setObjectName(QStringLiteral("finans_duzenleme"));
    setAttribute(Qt::WA_StyledBackground);
    // Dark in both appearances, as the finance window.
    QPalette p = Tema::palet(true);
    p.setColor(QPalette::Window, renk::KOYU_PENCERE.qrenk());
    setPalette(p);
    setStyleSheet(QStringLiteral("#finans_duzenleme { background: %1; } QLabel { color: %2; }")
                      .arg(QString(renk::KOYU_PENCERE), QString(renk::BEYAZ)));

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(olc(20), olc(16), olc(20), olc(16));
    l->setSpacing(olc(12));
    auto* bas = new QHBoxLayout;
    auto* baslik = new QLabel(QStringLiteral("Tarife Hesaplayıcı"), this);
    baslik->setFont(yazi(QStringLiteral("Segoe UI"), 18, true));
    baslik->setStyleSheet(QStringLiteral("color: %1;").arg(QString(renk::YESIL)));
    bas->addWidget(baslik);
    bas->addStretch(1);
    lbl_mevcut = new QLabel(durum_.mevcut_net_metni(), this);
    lbl_mevcut->setFont(yazi(QStringLiteral("Segoe UI"), 13, true));
    bas->addWidget(lbl_mevcut);
    l->addLayout(bas);

    // The shared net-fee block in the finance form: the finance reader, Turkish amounts, no unit.
    blok = new NetUcretBlogu({&finans_tutari_oku, &para_bicimi, QString(),
                              QStringLiteral("color: {BEYAZ}; background: {KOYU_KART}; border-radius: 6px;"
                                             " padding: 10px;"),
                              QStringLiteral("color: {KIRMIZI}; background: {KOYU_KART}; border-radius: 6px;"
                                             " padding: 10px;")},
                             this);
    blok->setFont(yazi(QStringLiteral("Segoe UI"), 13));
    blok->lbl_sonuc->setFont(yazi(QStringLiteral("Segoe UI"), 14, true));
    blok->lbl_sonuc->setMinimumSize(olc(380), olc(130));
    l->addWidget(blok);
    l->addStretch(1);

    auto* dugmeler = new QHBoxLayout;
    btn_hesapla = dugme(QStringLiteral("HESAPLA"), renk::MAVI, renk::MAVI_KOYU, 0, this);
    btn_kaydet = dugme(QStringLiteral("KAYDET"), renk::YESIL_KOYU, renk::YESIL, 0, this);
    btn_iptal = dugme(QStringLiteral("İPTAL"), renk::KIRMIZI_KOYU, renk::KIRMIZI, 0, this);
    for (QPushButton* b : {btn_hesapla, btn_kaydet, btn_iptal}) {
        dugmeler->addWidget(b, 1);
    }
    l->addLayout(dugmeler);
    // Enter in a field therefore computes and does not save.
    btn_hesapla->setDefault(true);

    connect(btn_hesapla, &QPushButton::clicked, this, [this] { hesapla(); });
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    connect(btn_iptal, &QPushButton::clicked, this, [this] { close(); });
    // Shown only when every widget and connection is in place; the focus then goes to the gross
    // amount, the first thing to type.
    show();
    raise();
    activateWindow();
    blok->ent_brut->setFocus();
}

// Hands over the texts as typed and shows the outcome, whether a net or an error. kaydet later
// asks the same durum_ for the net to store.
void FinansDuzenlemePenceresi::hesapla() {
    blok->goster(durum_.hesapla(blok->ent_brut->text(), blok->cmb_stopaj->currentText()));
}

void FinansDuzenlemePenceresi::kaydet() {
    // KAYDET before any HESAPLA computes first, and shows what it computed (or the error).
    const bool hesaplanmisti = durum_.tutulan_net().has_value();
    const std::optional<double> net =
        durum_.kaydedilecek_net(blok->ent_brut->text(), blok->cmb_stopaj->currentText());
    if (!hesaplanmisti) {
        blok->goster(durum_.son_hesap());
    }
    // Without a net nothing is written, and the window stays open for a correction.
    if (!net) {
        return;
    }
    // The store call takes both figures, so the collected amount goes along with the new net.
    depo_.dosya_finans_guncelle(durum_.dosya_id(), *net, durum_.tahsil());
    if (ust_) {
        ust_->_refresh();
    }
    // Comes last because closing also schedules this window's deletion.
    close();
}

} // namespace mirvelta::ui
