#pragma once
// The answer engine of the chat asdiraret: fixed keyword groups, a small knowledge base and a search of the
// case files of the working mode, with reports built from the store. It never calls the AI model. The chat
// window only writes what this returns; the random choices come from an injected source so tests fix them.
//
//   AdirareMotoru motor(depo);
//   for (const SohbetParcasi& p : motor.cevapla(QStringLiteral("süre"), CalismaModu::Uzlastirma)) ...

#include "core/sozluk/calisma_modu.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace mirvelta {

class DBManager;

// How a piece of the chat is drawn.
enum class SohbetStili {
    Adirare,   // the asdiraret's messages: blue, bold
    Kullanici, // the user's messages: pink, right-aligned
    Duz        // reports, lists, tips, notes and links: the area's plain style
};

// One piece of the chat as written: its text with its own line ends, and for a clickable line the id of the
// case file it opens.
struct SohbetParcasi {
    QString metin;
    SohbetStili stil = SohbetStili::Duz;
    std::optional<qint64> dosya_id;

    bool operator==(const SohbetParcasi&) const = default;
};

// The fixed texts.
namespace adirare_metinleri {
// (question key, answer) in knowledge base order.
const QList<QPair<QString, QString>>& bilgi_bankasi();
const QStringList& selamlar();
const QStringList& hal_hatir();
const QStringList& bulunamadi();
const QStringList& hukuki_bilgiler();
const QStringList& arabuluculuk_bilgileri();
} // namespace adirare_metinleri

// The folded form of a question: ğ→g, ü→u, ş→s, ı I İ→i, ö→o, ç→c (both cases), then lower case.
QString adirare_katla(const QString& metin);

// The Ratcliff/Obershelp similarity of two texts (by code point): 2·M / (|a| + |b|), M the characters of the
// matching blocks found by taking the longest common block (earliest in `a`, then earliest in `b` among the
// longest) and repeating on the pieces to its left and right. 1.0 for two empty texts.
double benzerlik_orani(const QString& a, const QString& b);

// The knowledge base entry (its index) whose folded key is closest to the folded question with a ratio of
// at least 0.8; between equal ratios the key greater in code-point order; no value when none qualifies.
std::optional<int> bilgi_bankasi_eslesmesi(const QString& katlanmis_soru);

// A message: the text followed by one empty line.
SohbetParcasi sohbet_mesaji(const QString& metin, SohbetStili stil);
// A link line: "📂 " + text + " ↗️" and a line break, opening `dosya_id`.
SohbetParcasi sohbet_baglantisi(const QString& metin, qint64 dosya_id);

// What opening a file from the chat does: the page and its data, or the message to write instead.
struct DosyaGecisi {
    std::optional<SayfaAnahtari> sayfa;
    qint64 dosya_id = 0;
    QString mesaj; // "🚀 Dosya açıldı, iyi çalışmalar!" or the error text
};
// The id as it came from the link: digits only open the detail page of the working mode.
DosyaGecisi dosya_gecisi(const QString& dosya_id, CalismaModu mod);

class AdirareMotoru {
public:
    // Picks a number in [0, n).
    using Rastgele = std::function<qsizetype(qsizetype n)>;

    explicit AdirareMotoru(DBManager& depo, Rastgele rastgele = {});

    // The greeting of a new window.
    static QList<SohbetParcasi> karsilama(CalismaModu mod);

    // The answer to one question, the user's own message first. Empty for an empty question. A failure
    // inside a report ends the answer where it stands (console line).
    QList<SohbetParcasi> cevapla(const QString& soru, CalismaModu mod);

private:
    QString rastgele_sec(const QStringList& liste);
    void sure_raporu(QList<SohbetParcasi>& c, CalismaModu mod);
    void durum_raporu(QList<SohbetParcasi>& c, CalismaModu mod);
    void dosya_listesi(QList<SohbetParcasi>& c, const QString& baslik, const QString& filtre, CalismaModu mod,
                       bool yalniz_odenen = false);
    void son_notlar(QList<SohbetParcasi>& c);
    void arama(QList<SohbetParcasi>& c, const QString& soru, CalismaModu mod);

    DBManager& depo_;
    Rastgele rastgele_;
};

} // namespace mirvelta
