/*
 * Builds the chat window on first demand and keeps it, so later openings show it again with its
 * conversation intact. A question goes from the entry line through islem_yap to motor_.cevapla,
 * and yaz appends the returned parts to the chat area. A part that carries a file id becomes a
 * link, whose click leads through dosyaya_git to the shell's show_frame. The widgets are held by
 * QPointer and set by pencereyi_kur; until then yaz and islem_yap return without doing anything.
 */
#include "global_ai_adirare.h"

#include "core/sabitler.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/renkler.h"
#include "ui/sayfa/kabuk_arayuzu.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace mirvelta::ui {

namespace {

constexpr int GENISLIK = 420;
constexpr int YUKSEKLIK = 720;
// Shared by yaz, which writes links such as dosya:17, and the click handler, which accepts only
// this scheme. It has to stay lowercase, because QUrl lowercases the scheme it parses and the
// comparison is exact.
const QString BAGLANTI_SEMASI = QStringLiteral("dosya");

QString L(const char* s) {
    return QString::fromUtf8(s);
}

// The window's curved outline as its mask: no compositor is needed for the corners to show.
QRegion yuvarlak_bolge(const QSize& boyut, int yaricap) {
    // The curve is flattened to a polygon and rounded to whole pixels, since a QRegion has no
    // fractional coordinates; the edge is therefore hard, without smoothing.
    QPainterPath yol;
    yol.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(boyut)), yaricap, yaricap);
    return QRegion(yol.toFillPolygon().toPolygon());
}

} // namespace

// Creates no widgets; those wait for the first opening. master may be null, but otherwise the
// shell has to outlive this object because master_ is a plain pointer, while sahip_ becomes null
// by itself if its widget is destroyed.
GlobalAIAsdiraret::GlobalAIAsdiraret(KabukArayuzu* master, DBManager& depo, std::function<bool()> yerlestir,
                                     QWidget* sahip, AdirareMotoru::Rastgele rastgele)
    : master_(master), motor_(depo, std::move(rastgele)), yerlestir_(std::move(yerlestir)), sahip_(sahip) {}

GlobalAIAsdiraret::~GlobalAIAsdiraret() {
    // The window may already have been destroyed with its parent sahip_; the QPointer is then null
    // and the delete does nothing. Without a parent, this is what frees it.
    delete window.data();
}

void GlobalAIAsdiraret::sohbet_penceresini_ac() {
    if (window) {
        window->show();
        window->raise();
        window->activateWindow();
        if (giris) {
            giris->setFocus();
        }
        return;
    }
    pencereyi_kur();
    window->show();
    if (yerlestir_) {
        yerlestir_();
    }
    yaz(AdirareMotoru::karsilama(master_ != nullptr ? master_->aktif_mod() : CalismaModu::Uzlastirma));
    // Focus is requested 100 ms later, once the new window has had time to appear. The entry line
    // is the timer's context, so the call is dropped if it is destroyed first.
    QTimer::singleShot(100, giris.data(), [g = giris] {
        if (g) {
            g->setFocus();
        }
    });
}

QSize GlobalAIAsdiraret::istenen_boyut() {
    return {GENISLIK, YUKSEKLIK};
}

void GlobalAIAsdiraret::pencere_boyutu(QSize boyut) {
    if (!window || boyut == window->size()) {
        return;
    }
    // The window keeps a fixed size (it is never resized by hand); its outline follows it.
    window->setFixedSize(boyut);
    // A mask does not grow or shrink with its widget. The radius 35 matches the border-radius of
    // sohbet_kap, so the border runs along the cut edge.
    window->setMask(yuvarlak_bolge(boyut, 35));
}

void GlobalAIAsdiraret::pencereyi_kur() {
    // Qt::Window keeps this a top-level window although it has a parent; the parent still owns it
    // and destroys it with itself.
    auto* w = new QWidget(sahip_, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    w->setObjectName(QStringLiteral("adirare_sohbet"));
    // Closing only hides the window, which lets sohbet_penceresini_ac show it again with the
    // earlier conversation.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setFixedSize(GENISLIK, YUKSEKLIK);
    w->setStyleSheet(renkli(QStringLiteral("#adirare_sohbet { background: {SEFFAF_ANAHTAR}; }")));
    w->setMask(yuvarlak_bolge(w->size(), 35));
    window = w;

    auto* dis = new QVBoxLayout(w);
    dis->setContentsMargins(0, 0, 0, 0);
    auto* kap = new QFrame(w);
    kap->setObjectName(QStringLiteral("sohbet_kap"));
    kap->setStyleSheet(renkli(QStringLiteral(
        "#sohbet_kap { background: {LACIVERT}; border: 3px solid {SOHBET_CERCEVE}; border-radius: 35px; }")));
    dis->addWidget(kap);
    auto* ic = new QVBoxLayout(kap);
    ic->setContentsMargins(10, 10, 10, 25);
    ic->setSpacing(12);

    auto* baslik = new QFrame(kap);
    baslik->setObjectName(QStringLiteral("sohbet_baslik"));
    baslik->setFixedHeight(110);
    baslik->setCursor(Qt::SizeAllCursor);
    baslik->setStyleSheet(renkli(QStringLiteral(
        "#sohbet_baslik { background: {SOHBET_CERCEVE}; border-radius: 30px; border: none; }")));
    // With no title bar from the system, dragging depends on this filter; eventFilter recognises
    // the header by the object name set above.
    baslik->installEventFilter(this);
    ic->addWidget(baslik);
    auto* bd = new QVBoxLayout(baslik);
    bd->setContentsMargins(16, 8, 16, 8);
    bd->setSpacing(2);
    auto* satir = new QHBoxLayout;
    satir->setSpacing(0);
    satir->addStretch(1);
    const QString simge = QDir(KAYNAK_DIZINI()).filePath(QStringLiteral("robot1.ico"));
    if (QFileInfo(simge).isFile()) {
        QImageReader okuyucu(simge);
        const QImage resim = okuyucu.read();
        if (!resim.isNull()) {
            auto* l = new QLabel(baslik);
            l->setPixmap(
                QPixmap::fromImage(resim.scaled(55, 55, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            l->setStyleSheet(QStringLiteral("background: transparent;"));
            satir->addWidget(l);
        }
    }
    for (const auto& [parca, renk_adi] :
         {std::pair{QStringLiteral("ZO"), QStringLiteral("{SOHBET_BASLIK_PEMBE}")},
          std::pair{QStringLiteral(" ADIRARE"), QStringLiteral("{LACIVERT}")}}) {
        auto* l = new QLabel(parca, baslik);
        l->setTextFormat(Qt::PlainText);
        l->setFont(yazi(QStringLiteral("Segoe UI"), 22, true));
        l->setStyleSheet(renkli(QStringLiteral("color: %1; background: transparent;").arg(renk_adi)));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        satir->addWidget(l);
    }
    satir->addStretch(1);
    bd->addLayout(satir);
    auto* mod = new QLabel(L("• ") + (master_ != nullptr ? mod_metni(master_->aktif_mod()) : MOD_UZLASTIRMA) +
                               L(" Modu Aktif •"),
                           baslik);
    mod->setObjectName(QStringLiteral("sohbet_mod"));
    mod->setTextFormat(Qt::PlainText);
    mod->setAlignment(Qt::AlignCenter);
    mod->setFont(yazi(QStringLiteral("Segoe UI"), 10, true));
    mod->setStyleSheet(renkli(QStringLiteral("color: {LACIVERT}; background: transparent;")));
    mod->setAttribute(Qt::WA_TransparentForMouseEvents);
    bd->addWidget(mod);

    auto* cerceve = new QFrame(kap);
    cerceve->setObjectName(QStringLiteral("sohbet_cerceve"));
    cerceve->setStyleSheet(renkli(QStringLiteral(
        "#sohbet_cerceve { background: {SOHBET_ALANI}; border-radius: 25px; border: none; }")));
    auto* cd = new QVBoxLayout(cerceve);
    cd->setContentsMargins(6, 12, 6, 12);
    auto* a = new QTextBrowser(cerceve);
    a->setObjectName(QStringLiteral("sohbet_alani"));
    // With link opening off, a click still emits anchorClicked but the browser does not try to
    // load the target, which would replace the conversation.
    a->setOpenLinks(false);
    a->setOpenExternalLinks(false);
    a->setFocusPolicy(Qt::NoFocus); // typing stays in the entry line; a clicked link keeps no focus frame
    a->setReadOnly(true);
    a->setFrameShape(QFrame::NoFrame);
    a->setLineWrapMode(QTextEdit::WidgetWidth);
    a->setFont(yazi(QStringLiteral("Segoe UI"), 11));
    a->document()->setDocumentMargin(14);
    a->setStyleSheet(renkli(QStringLiteral(
        "QTextBrowser { color: {LACIVERT}; background: {SOHBET_ALANI}; border: none; }"
        "QScrollBar:vertical { background: {SOHBET_ALANI}; width: 8px; margin: 0; border: none; }"
        "QScrollBar::handle:vertical { background: {SOHBET_CERCEVE}; border-radius: 4px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")));
    connect(a, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // For dosya:17 the scheme is dosya and the path is 17; other schemes are ignored.
        if (url.scheme() == BAGLANTI_SEMASI) {
            dosyaya_git(url.path());
        }
    });
    alan = a;
    cd->addWidget(a);
    ic->addWidget(cerceve, 1);

    auto* e = new QLineEdit(kap);
    e->setObjectName(QStringLiteral("sohbet_giris"));
    e->setFixedHeight(55);
    e->setPlaceholderText(L("Mesajınızı yazın..."));
    e->setFont(yazi(QStringLiteral("Segoe UI"), 12));
    e->setStyleSheet(renkli(QStringLiteral("QLineEdit { background: {BEYAZ}; color: {LACIVERT}; border: 3px "
                                           "solid {SOHBET_CERCEVE}; border-radius: 27px; "
                                           "padding: 0 18px; }")));
    connect(e, &QLineEdit::returnPressed, this, &GlobalAIAsdiraret::islem_yap);
    giris = e;
    auto* alt = new QHBoxLayout;
    alt->setContentsMargins(15, 0, 15, 0);
    alt->addWidget(e);
    ic->addLayout(alt);
}

void GlobalAIAsdiraret::yaz(const QList<SohbetParcasi>& parcalar) {
    if (!alan) {
        return;
    }
    QTextCursor c(alan->document());
    c.movePosition(QTextCursor::End);
    for (const SohbetParcasi& p : parcalar) {
        QTextCharFormat bicim;
        QTextBlockFormat blok;
        blok.setAlignment(Qt::AlignLeft);
        switch (p.stil) {
        case SohbetStili::Adirare:
            bicim.setForeground(renk::MAVI.qrenk());
            bicim.setFontWeight(QFont::Bold);
            break;
        case SohbetStili::Kullanici:
            bicim.setForeground(renk::SOHBET_KULLANICI.qrenk());
            blok.setAlignment(Qt::AlignRight);
            break;
        case SohbetStili::Duz:
            bicim.setForeground(renk::LACIVERT.qrenk());
            break;
        }
        if (p.dosya_id) {
            bicim.setAnchor(true);
            bicim.setAnchorHref(BAGLANTI_SEMASI + QLatin1Char(':') + QString::number(*p.dosya_id));
        }
        // Each line is a block of its own; the text goes in as plain text, never as markup.
        const QStringList satirlar = p.metin.split(QLatin1Char('\n'));
        // The first line continues the current block and each later one opens a new block. So a
        // part "Merhaba\n" gives "Merhaba" and then an empty block, where the next part begins.
        for (qsizetype i = 0; i < satirlar.size(); ++i) {
            if (i > 0) {
                c.insertBlock(blok, QTextCharFormat());
            }
            // A block's length counts its separator, so 1 means empty. Only then does the part set
            // the alignment: a part that joins an existing line leaves that line's alignment as it
            // was.
            if (c.block().length() <= 1) {
                c.setBlockFormat(blok);
            }
            if (!satirlar[i].isEmpty()) {
                c.insertText(satirlar[i], bicim);
            }
        }
    }
    alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
}

void GlobalAIAsdiraret::islem_yap() {
    if (!giris) {
        return;
    }
    const QString soru = giris->text().trimmed();
    // An entry of spaces alone trims to nothing and is neither answered nor cleared.
    if (soru.isEmpty()) {
        return;
    }
    giris->clear();
    yaz(motor_.cevapla(soru, master_ != nullptr ? master_->aktif_mod() : CalismaModu::Uzlastirma));
}

void GlobalAIAsdiraret::dosyaya_git(const QString& dosya_id) {
    // A std::exception from the lookup or the page change ends as a chat line here instead of
    // passing into Qt's event handling, from which the link click arrives.
    try {
        if (master_ == nullptr) {
            yaz({sohbet_mesaji(L("❌ Ana pencere erişim hatası!"), SohbetStili::Adirare)});
            return;
        }
        const DosyaGecisi g = dosya_gecisi(dosya_id, master_->aktif_mod());
        // Without a page there is just the message to write. The message follows show_frame, so if
        // that throws the reader sees the error line and not g.mesaj.
        if (g.sayfa) {
            master_->show_frame(*g.sayfa, DetayGecisVerisi(g.dosya_id, QStringLiteral("Arama")).veri());
        }
        yaz({sohbet_mesaji(g.mesaj, SohbetStili::Adirare)});
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Dosyaya gitme hatası: ") + QString::fromUtf8(e.what());
        yaz({sohbet_mesaji(L("❌ Dosya açılırken hata oluştu!"), SohbetStili::Adirare)});
    }
}

bool GlobalAIAsdiraret::eventFilter(QObject* nesne, QEvent* olay) {
    if (window && nesne->objectName() == QLatin1String("sohbet_baslik")) {
        if (olay->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(olay);
            // Global coordinates are needed because the header moves along with the window, which
            // would shift local ones under a still pointer.
            surukleme_baslangici_ = m->globalPosition().toPoint();
            surukleniyor_ = true;
            return true;
        }
        if (olay->type() == QEvent::MouseMove && surukleniyor_) {
            auto* m = static_cast<QMouseEvent*>(olay);
            const QPoint simdi = m->globalPosition().toPoint();
            // Moves by the step since the last event, then takes the current point as the new
            // start. From (500, 300) to (510, 305) the window shifts by (10, 5).
            window->move(window->pos() + simdi - surukleme_baslangici_);
            surukleme_baslangici_ = simdi;
            return true;
        }
        if (olay->type() == QEvent::MouseButtonRelease) {
            surukleniyor_ = false;
            return true;
        }
    }
    return QObject::eventFilter(nesne, olay);
}

} // namespace mirvelta::ui
