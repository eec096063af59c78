/*
 * Turns a question typed into the chat into a list of message pieces, each with text, a style and,
 * for links, a file id. AdirareMotoru::cevapla folds the question to plain lower-case letters and
 * tries its branches in a fixed order: small talk, reports, file lists, notes, tips, then a fuzzy
 * match against the built-in answers and finally a search of the files. The first branch that
 * matches answers alone. The report and list helpers append to the same list cevapla returns, so
 * pieces appear in the order they are appended. File and note data are read through depo_, and
 * varied replies are picked through rastgele_.
 */
#include "adirare_motoru.h"

#include "core/araclar/turkce_metin.h"
#include "core/araclar/yasal_sure.h"
#include "core/sozluk/dosya_filtresi.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dbmanager.h"

#include <QDebug>
#include <QRandomGenerator>

#include <algorithm>
#include <exception>
#include <vector>

namespace mirvelta {

namespace adirare_metinleri {

// Pairs of a question key and its answer. Keys keep their Turkish letters here because
// bilgi_bankasi_eslesmesi folds them when comparing and cevapla shows the chosen key as the topic.
// That function returns a position in this list, so both must work on the same order. Two keys
// that fold to the same text would both be answered by the earlier entry.
const QList<QPair<QString, QString>>& bilgi_bankasi() {
    // Built on the first call and kept until the program ends, so the returned reference, and
    // references to its pairs, stay valid for callers.
    static const QList<QPair<QString, QString>> liste{
        {QStringLiteral("uzlaştırma nedir"),
         QStringLiteral("Uzlaştırma, mağdur ve şüphelinin tarafsız bir uzlaştırmacı gözetiminde, özgür "
                        "iradeleriyle anlaşarak uyuşmazlığı sonlandırmasıdır.")},
        {QStringLiteral("arabuluculuk nedir"),
         QStringLiteral("Arabuluculuk, hukuk uyuşmazlıklarında tarafların kendi çözümlerini üretmesini "
                        "sağlayan, gönüllülük esasına dayalı dostane bir yoldur.")},
        {QStringLiteral("dosya nasıl açılır"),
         QStringLiteral("Sol menüden 'Yeni Dosya' butonuna tıklayarak veya 'Yeni' yazarak kayıt ekranına "
                        "ulaşabilirsin.")},
        {QStringLiteral("rapor alabilir miyim"),
         QStringLiteral("Tabii! 'Durum', 'Rapor' veya 'İstatistik' yazarsan sana genel durumu özetlerim.")},
        {QStringLiteral("edim örnekleri"),
         QStringLiteral("Edim olarak; LÖSEV'e bağış, fidan dikimi, özür mektubu, taksitle ödeme veya kamuya "
                        "yararlı bir işte çalışma kararlaştırılabilir.")},
        {QStringLiteral("zamanaşımı durur mu"),
         QStringLiteral("Evet, uzlaştırma süreci başladığında dava zamanaşımı durur.")},
        {QStringLiteral("avukat katılabilir mi"),
         QStringLiteral("Evet, müzakerelere tarafların avukatları (vekilleri) da katılabilir.")},
        {QStringLiteral("ücret ne kadar"),
         QStringLiteral("Uzlaştırmacı ücreti her yıl Adalet Bakanlığı tarifesine göre belirlenir. 'Mali' "
                        "yazarsan senin alacaklarını listelerim.")},
        {QStringLiteral("gizlilik var mı"),
         QStringLiteral("Kesinlikle. Uzlaştırma görüşmeleri gizlidir (CMK 253). Burada konuşulanlar "
                        "mahkemede delil olarak kullanılamaz.")},
        {QStringLiteral("çocuğum var"),
         QStringLiteral("Mağdur veya fail çocuksa, görüşmeler kanuni temsilcisi (veli/vasi) ile yapılır.")},
        {QStringLiteral("segbis ile olur mu"),
         QStringLiteral("Evet, taraflar farklı şehirdeyse SEGBİS veya istinabe (talimat) yoluyla görüşme "
                        "sağlanabilir.")},
        {QStringLiteral("reddedilen dosya tekrar açılır mı"),
         QStringLiteral(
             "Hayır, uzlaştırma teklifi reddedilirse soruşturma/kovuşturma kaldığı yerden devam eder.")},
        {QStringLiteral("uyap şablonu"),
         QStringLiteral(
             "Ayarlar menüsünden veya Dosya Detay sayfasından UYAP uyumlu şablonları indirebilirsin.")},
        {QStringLiteral("süre ne kadar"),
         QStringLiteral("Uzlaştırmada 30+20+20 gün (Top: 70), Arabuluculukta iş davaları 3+1 hafta, ticari "
                        "davalar 6+2 haftadır.")},
        {QStringLiteral("edim yerine getirilmezse"),
         QStringLiteral(
             "Edim yerine getirilmezse uzlaştırma raporu geçersiz sayılır ve dava/soruşturma devam eder.")},
        {QStringLiteral("iletişim bilgileri"),
         QStringLiteral("Sol alttaki 'İletişim/Destek' butonundan bize ulaşabilirsin.")},
        {QStringLiteral("yedek alma"),
         QStringLiteral("Ayarlar > Güncelleme & Yedekleme sekmesinden veritabanını yedekleyebilirsin.")},
    };
    return liste;
}

// Replies to a greeting, one drawn per question. rastgele_sec passes the list's current size to
// the generator, so lines can be added or removed without changing anything else.
const QStringList& selamlar() {
    static const QStringList liste{
        QStringLiteral("Ooo selamlar dostum! Hoş geldin."),
        QStringLiteral("Selam canım, gözümüz yollarda kaldı."),
        QStringLiteral("Aleyküm selam kral, gel gel otur şöyle. ☕"),
        QStringLiteral("Selam dostum! Bugün çok formdasın bakıyorum."),
        QStringLiteral("Vay vay vay, kimler gelmiş! Hoş geldin reis."),
        QStringLiteral("Slm cnm, naber? 😉"),
        QStringLiteral("Merhabalar efendim, ama biz bizeyiz 'Dostum' de geç. 😎"),
    };
    return liste;
}

const QStringList& hal_hatir() {
    static const QStringList liste{
        QStringLiteral("İyidir dostum, seni sormalı? Dosyalarla boğuşuyoruz işte. 😅"),
        QStringLiteral("Bomba gibiyim kral! Senin için hangi dosyayı halledelim?"),
        QStringLiteral("Valla ne olsun, kodlarımın arasında yuvarlanıp gidiyorum. Sen nasılsın?"),
        QStringLiteral("Süperim! Enerjim yerinde, işlemci fanım sessiz çalışıyor. 😎"),
        QStringLiteral("Şükür diyelim, veri tabanımız sağlam. Sen nasılsın, keyifler nasıl?"),
        QStringLiteral("Aynı be dostum, 0 ve 1'ler arasında koşturmaca. Sende ne var ne yok?"),
        QStringLiteral("Çalışıyoruz işte be reis, ekmek parası (yani elektrik parası). 😂"),
        QStringLiteral("Seninle konuşunca daha iyi oldum dostum! Emret yapalım."),
    };
    return liste;
}

// Shown by arama when the store returns no file, so each line must make sense without naming what
// was searched.
const QStringList& bulunamadi() {
    static const QStringList liste{
        QStringLiteral("📉 Veritabanının altını üstüne getirdim ama nafile. Yok ki yok!"),
        QStringLiteral(
            "🕸️ Bu dosya sanırım dijital boşlukta kaybolmuş. Başka bir kelimeyle arasak?"),
        QStringLiteral("🐢 Adliye koridorlarında kaybolmuş olabilir. Ben bulamadım patron."),
        QStringLiteral("🤷♂️ 404 Hata: Aradığınız dosya şu an firarda."),
        QStringLiteral("🔍 Büyüteçle baktım, mikroskopla baktım... Yok, maalesef bulamadım."),
        QStringLiteral("📂 Dosya saklambaç oynuyor ve çok iyi saklanmış. Bulamıyorum!"),
        QStringLiteral("🤔 Hımm... Hafızamı zorluyorum ama böyle bir kayıt hatırlamıyorum."),
        QStringLiteral("💨 Tozlu raflara baktım, arşiv odasına indim... Yok, çıkmadı."),
    };
    return liste;
}

// Used in two ways: cevapla draws from the whole list for a tip request, and sure_raporu draws
// only from the entries that mention time ("süre", "gün", "zaman", "hafta", "yıl"). Rewording an
// entry can therefore move it into or out of the deadline report.
const QStringList& hukuki_bilgiler() {
    static const QStringList liste{
        QStringLiteral("💡 BİLGİ: Uzlaştırma süresi kural olarak 30 gündür. Bu süre en fazla 20 + 20 gün daha "
                       "uzatılabilir (Toplam 70 gün)."),
        QStringLiteral("⚖️ MEVZUAT: CMK Madde 253/19 gereği, uzlaştırma görüşmeleri gizlidir. Bu "
                       "görüşmelerde "
                       "açıklanan bilgiler soruşturma veya kovuşturmada delil olarak kullanılamaz."),
        QStringLiteral("💡 İPUCU: Uzlaştırma raporunda 'Edim' kısmı net ve icra edilebilir olmalıdır. 'Özür "
                       "dileyecek' yerine 'Yazılı olarak özür mektubu verecek' demek daha sağlıklıdır."),
        QStringLiteral(
            "⚖️ HATIRLATMA: Uzlaştırma sağlanırsa, soruşturma konusu suç nedeniyle tazminat "
            "davası açılamaz; açılmışsa feragat edilmiş sayılır."),
        QStringLiteral("💡 PRATİK BİLGİ: Taraflardan birine ulaşılamıyorsa, iletişim araçlarıyla (Telefon, "
                       "SMS, WhatsApp) yapılan belgelenebilir çağrılar da dosyaya eklenebilir."),
        QStringLiteral(
            "⚖️ DİKKAT: Şüpheli, mağdur veya suçtan zarar gören reşit değilse, uzlaşma teklifi "
            "kanuni temsilcilerine yapılır."),
        QStringLiteral("💡 UYAP: Raporu UDF olarak kaydederken dosya isminde Türkçe karakter kullanmamaya "
                       "özen gösterirsen UYAP Editör daha az hata verir."),
        QStringLiteral("⚖️ BİLGİ: Uzlaştırma müzakereleri sırasında zamanaşımı işlemez."),
        QStringLiteral(
            "💡 İPUCU: Tarafları ayrı ayrı dinlemek, bazen yüz yüze getirmekten daha hızlı çözüm sağlar."),
    };
    return liste;
}

// Takes the place of hukuki_bilgiler when the mode is Arabuluculuk, both for tips and for the
// deadline report. The report's filter looks for substrings, so "sürecinde" qualifies an entry
// through "süre".
const QStringList& arabuluculuk_bilgileri() {
    static const QStringList liste{
        QStringLiteral(
            "⚖️ BİLGİ: Arabuluculuk, tarafların kendi çözümlerini kendilerinin ürettiği, "
            "gönüllülük esasına dayalı bir süreçtir."),
        QStringLiteral("💡 İPUCU: Arabuluculuk sürecinde taraflar eşit haklara sahiptir. Taraflardan biri "
                       "istemediği sürece süreç devam ettirilemez."),
        QStringLiteral("⚖️ MEVZUAT: Arabuluculuk görüşmeleri gizlidir (HUAK md. 4). Taraflarca aksi "
                       "kararlaştırılmadıkça, görüşmelerde sunulan belgeler ve beyanlar mahkemede delil "
                       "olarak kullanılamaz."),
        QStringLiteral("💡 PRATİK BİLGİ: Ticari davalarda ve İş hukukunda arabuluculuk dava şartıdır. Dava "
                       "açmadan önce arabulucuya başvurmak zorunludur."),
        QStringLiteral(
            "⚖️ SÜRE: Dava şartı arabuluculukta süre, iş hukukunda 3 hafta + 1 hafta, ticari "
            "davalarda 6 hafta + 2 haftadır."),
        QStringLiteral(
            "💰 ÜCRET: Aksi kararlaştırılmadıkça arabuluculuk ücreti taraflarca eşit olarak ödenir."),
        QStringLiteral("💡 İPUCU: Anlaşma belgesi, taraflar ve avukatları ile arabulucu tarafından "
                       "imzalanırsa ilam niteliğinde belge sayılır (İcra edilebilir)."),
        QStringLiteral("⚖️ DİKKAT: Arabulucu, taraflara hukuki tavsiyede bulunamaz, sadece iletişimi "
                       "kolaylaştırır ve müzakere ortamı sağlar."),
    };
    return liste;
}

} // namespace adirare_metinleri

namespace {

// The literals hold Turkish letters and emoji as UTF-8 bytes, so they are decoded as UTF-8;
// reading them as Latin-1 would split each such character into several wrong ones.
QString L(const char* s) {
    return QString::fromUtf8(s);
}

// True when at least one word occurs anywhere in the text, inside longer words too: "tahsil" is
// found in "tahsilat". The words are read as Latin-1 and the text is already folded, so they must
// be plain lower-case ASCII; a word with a Turkish letter would not match.
bool icerir(const QString& katli, std::initializer_list<const char*> sozcukler) {
    return std::any_of(sozcukler.begin(), sozcukler.end(),
                       [&](const char* s) { return katli.contains(QLatin1String(s)); });
}

// Compares the whole text, unlike icerir. "merhaba" is taken as a greeting, while "merhaba sure
// raporu" is not and goes on to the deadline branch.
bool esit(const QString& katli, std::initializer_list<const char*> sozcukler) {
    return std::any_of(sozcukler.begin(), sozcukler.end(),
                       [&](const char* s) { return katli == QLatin1String(s); });
}

// One line of a longer block, ended by a single newline so that the next piece follows directly
// below; sohbet_mesaji leaves a blank line instead. With a dosya_id the line also carries the file
// it refers to.
SohbetParcasi satir(const QString& metin, std::optional<qint64> dosya_id = std::nullopt) {
    return {metin + QLatin1Char('\n'), SohbetStili::Duz, dosya_id};
}

QString metin_ya_da_bos(const std::optional<QString>& m) {
    return m.value_or(QString());
}

// The longest common block of a[alo, ahi) and b[blo, bhi): the earliest in `a`, then in `b`, among the
// longest.
struct Blok {
    // i and j are the block's start positions in `a` and `b`, as absolute indices and not relative
    // to the searched range; n is its length, 0 when the ranges share nothing.
    qsizetype i, j, n;
};

// Keeps, for each pair of positions, the length of the common run ending there: one more than the
// run ending at the previous pair when the elements are equal, otherwise 0. Only the preceding row
// is needed, so two rows replace a full table. Time grows with the product of the two range
// lengths.
Blok en_uzun_blok(const QList<uint>& a, qsizetype alo, qsizetype ahi, const QList<uint>& b, qsizetype blo,
                  qsizetype bhi) {
    Blok en{alo, blo, 0};
    // One cell wider than the range of `b`: cell 0 stands for the position before blo and stays 0,
    // so the first column can read k - 1 without a special case.
    std::vector<qsizetype> onceki(static_cast<size_t>(bhi - blo + 1), 0);
    std::vector<qsizetype> simdiki(onceki.size(), 0);
    for (qsizetype i = alo; i < ahi; ++i) {
        for (qsizetype j = blo; j < bhi; ++j) {
            const auto k = static_cast<size_t>(j - blo + 1);
            simdiki[k] = a[i] == b[j] ? onceki[k - 1] + 1 : 0;
            // Strictly greater, so a later run of equal length doesn't replace the first one
            // found. This is what gives the earliest block in `a`, then in `b`. The start is the
            // end minus the length plus one: a run of 3 ending at i = 5 starts at 3.
            if (simdiki[k] > en.n) {
                en = {i - simdiki[k] + 1, j - simdiki[k] + 1, simdiki[k]};
            }
        }
        std::swap(onceki, simdiki);
        std::fill(simdiki.begin(), simdiki.end(), 0);
    }
    return en;
}

} // namespace

// Keyword tests, knowledge bank keys and the question must all pass through this same folding, or
// equal words would compare as different. Letters are flattened before lower-casing, so toLower
// does not have to deal with the Turkish capital forms.
QString adirare_katla(const QString& metin) {
    return turkce_harfleri_duzle(metin).toLower();
}

// Similarity from 0 to 1: twice the number of matched characters divided by the combined length.
// The longest common block is taken first, then the parts to its left and right are matched
// separately, so matches never cross. For "abcd" and "bcde" the block "bcd" matches 3 characters,
// giving 2 * 3 / 8 = 0.75.
double benzerlik_orani(const QString& a_metin, const QString& b_metin) {
    // Compared by code point, so an emoji stored as two UTF-16 units counts as one character in
    // both the matches and the lengths.
    const QList<uint> a = a_metin.toUcs4();
    const QList<uint> b = b_metin.toUcs4();
    const qsizetype toplam = a.size() + b.size();
    // Two empty texts count as identical; returning here also keeps the final division from having
    // a zero divisor.
    if (toplam == 0) {
        return 1.0;
    }
    qsizetype eslesen = 0;
    struct Parca {
        // Half-open ranges of `a` and `b` still to be matched against each other. Pending pairs
        // are kept in a vector rather than handled by recursion; their order doesn't matter
        // because only the sum of block lengths is used.
        qsizetype alo, ahi, blo, bhi;
    };
    std::vector<Parca> kuyruk{{0, a.size(), 0, b.size()}};
    while (!kuyruk.empty()) {
        const Parca p = kuyruk.back();
        kuyruk.pop_back();
        const Blok k = en_uzun_blok(a, p.alo, p.ahi, b, p.blo, p.bhi);
        if (k.n == 0) {
            continue;
        }
        eslesen += k.n;
        // A side is queued only when it is non-empty in both texts, since otherwise nothing there
        // can match. In the "abcd" and "bcde" example the left part holds "a" against nothing and
        // is dropped. Each queued range excludes the block just found, so the ranges shrink and
        // the loop ends.
        if (p.alo < k.i && p.blo < k.j) {
            kuyruk.push_back({p.alo, k.i, p.blo, k.j});
        }
        if (k.i + k.n < p.ahi && k.j + k.n < p.bhi) {
            kuyruk.push_back({k.i + k.n, p.ahi, k.j + k.n, p.bhi});
        }
    }
    return 2.0 * static_cast<double>(eslesen) / static_cast<double>(toplam);
}

// Position in bilgi_bankasi of the key closest to an already folded question, or nullopt when none
// reaches 0.8. Extra words lower the score: "yedek alm" against "yedek alma" gives 18 / 19, about
// 0.95, and matches, while "yedek alma nedir" gives 20 / 26, about 0.77, and does not.
std::optional<int> bilgi_bankasi_eslesmesi(const QString& katlanmis_soru) {
    const auto& banka = adirare_metinleri::bilgi_bankasi();
    std::optional<double> en_oran;
    QString en_anahtar;
    for (const auto& [anahtar, cevap] : banka) {
        const QString katli = adirare_katla(anahtar);
        const double oran = benzerlik_orani(katlanmis_soru, katli);
        // A ratio of exactly 0.8 still passes.
        if (oran < 0.8) {
            continue;
        }
        // On equal ratios the folded key that is greater in code point order wins, so the outcome
        // depends on the texts and not on their place in the list.
        if (!en_oran || oran > *en_oran || (oran == *en_oran && katli.toUcs4() > en_anahtar.toUcs4())) {
            en_oran = oran;
            en_anahtar = katli;
        }
    }
    if (!en_oran) {
        return std::nullopt;
    }
    // The winner was remembered as folded text, so its position is looked up again by folding each
    // key the same way.
    for (int i = 0; i < banka.size(); ++i) {
        if (adirare_katla(banka[i].first) == en_anahtar) {
            return i;
        }
    }
    return std::nullopt;
}

// A complete message, closed by an empty line and never linked to a file.
SohbetParcasi sohbet_mesaji(const QString& metin, SohbetStili stil) {
    return {metin + QStringLiteral("\n\n"), stil, std::nullopt};
}

// A clickable line: the id travels in the piece itself, so the text can change freely without
// affecting which file is opened.
SohbetParcasi sohbet_baglantisi(const QString& metin, qint64 dosya_id) {
    return {L("📂 ") + metin + L(" ↗️\n"), SohbetStili::Duz, dosya_id};
}

// Checks an id received as text and gives the page and file to open. When the id is rejected only
// the message is set, so a caller must not take sayfa or dosya_id as a target then.
DosyaGecisi dosya_gecisi(const QString& dosya_id, CalismaModu mod) {
    DosyaGecisi g;
    // The emptiness test is needed because all_of is true for an empty text. Only the digits 0 to
    // 9 pass, which rules out signs, spaces and digits of other scripts that a number parser might
    // accept.
    bool sayi = !dosya_id.isEmpty() &&
                std::all_of(dosya_id.begin(), dosya_id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // The conversion writes to sayi again, so a text of digits too large for 64 bits is rejected
    // as well: "99999999999999999999" passes the digit test but fails here.
    const qint64 id = sayi ? dosya_id.toLongLong(&sayi) : 0;
    if (!sayi) {
        g.mesaj = L("❌ Geçersiz dosya ID'si!");
        return g;
    }
    g.sayfa = mod_tanimi(mod).dosya_detay;
    g.dosya_id = id;
    g.mesaj = L("🚀 Dosya açıldı, iyi çalışmalar!");
    return g;
}

AdirareMotoru::AdirareMotoru(DBManager& depo, Rastgele rastgele)
    : depo_(depo), rastgele_(std::move(rastgele)) {
    // A caller can supply its own generator, for instance to make the replies predictable. The
    // test is on the member because the parameter has already been moved from. The default gives a
    // number from 0 up to, but not including, n.
    if (!rastgele_) {
        rastgele_ = [](qsizetype n) {
            return static_cast<qsizetype>(QRandomGenerator::global()->bounded(n));
        };
    }
}

// An empty list gives an empty text without calling the generator, which would otherwise be asked
// for a number below 0.
QString AdirareMotoru::rastgele_sec(const QStringList& liste) {
    if (liste.isEmpty()) {
        return {};
    }
    const qsizetype i = rastgele_(liste.size());
    // A supplied generator may return a value out of range; clamping turns -1 into the first entry
    // and size() into the last, so at() gets a valid index.
    return liste.at(std::clamp<qsizetype>(i, 0, liste.size() - 1));
}

QList<SohbetParcasi> AdirareMotoru::karsilama(CalismaModu mod) {
    // The mode's name is the emphasis of the line; the chat writes plain text, so it is written without
    // the asterisks that would mark it (the whole message is bold in the asdiraret's style already).
    return {sohbet_mesaji(L("Selam dostum! 👋\n") + mod_metni(mod) + L(" modunda her şey hazır. Dinliyorum..."),
                          SohbetStili::Adirare)};
}

// Returns the user's own message followed by the reply, or an empty list for a blank question.
// Matching uses the folded text k, while arama gets the trimmed original, so the store sees the
// words as they were typed.
QList<SohbetParcasi> AdirareMotoru::cevapla(const QString& soru_ham, CalismaModu mod) {
    QList<SohbetParcasi> c;
    const QString soru = soru_ham.trimmed();
    if (soru.isEmpty()) {
        return c;
    }
    c.append(sohbet_mesaji(soru, SohbetStili::Kullanici));
    const QString k = adirare_katla(soru);
    using namespace adirare_metinleri;
    try {
        // The order of the branches is part of the behaviour, because most of them match
        // substrings and the first hit wins. "ucret" contains "ret", for example, and reaches the
        // money branch only because that one is tested before the branch for negative results.
        // Check a new keyword against all the branches below it.
        if (esit(k, {"selam", "slm", "merhaba", "mrb", "gunaydin", "iyi aksamlar", "selamun aleykum"})) {
            c.append(sohbet_mesaji(rastgele_sec(selamlar()), SohbetStili::Adirare));
        } else if (k.contains(QLatin1String("nasil")) && !icerir(k, {"dosya", "acilir"})) {
            // Either "dosya" or "acilir" keeps a "nasil" question out of small talk, so "dosya
            // nasil acilir" passes on to the knowledge bank and gets its real answer there.
            c.append(sohbet_mesaji(rastgele_sec(hal_hatir()), SohbetStili::Adirare));
        } else if (icerir(k, {"sagol", "tesekkur", "eyvallah", "adamsin"})) {
            c.append(sohbet_mesaji(L("Rica ederim dostum, lafı bile olmaz! Başka? 😎"), SohbetStili::Duz));
        } else if (icerir(k, {"gorusuruz", "bye", "bb", "kactim"})) {
            c.append(sohbet_mesaji(L("Hadi görüşürüz, kendine iyi bak! 👋"), SohbetStili::Adirare));
        } else if (icerir(k,
                          {"sure", "zaman", "vakit", "kritik", "gun", "azalan", "gecen", "biten", "acil"})) {
            sure_raporu(c, mod);
        } else if (icerir(k, {"para", "odeme", "ucret", "bekleyen", "mali", "tahsilat", "odenen"})) {
            // Splits the money questions: "tahsilat" contains "tahsil" and lists the paid files,
            // while "odeme" or "para" alone lists those awaiting payment. "tamam" counts only
            // together with a word from the outer test.
            if (icerir(k, {"odenen", "alinan", "tahsil", "tamam"})) {
                dosya_listesi(c, L("💰 ") + mod_metni(mod) + L(" - Tahsilatı Yapılanlar:"),
                              DosyaFiltresi::HEPSI, mod, true);
            } else {
                dosya_listesi(c, L("💰 ") + mod_metni(mod) + L(" - Ödeme Bekleyenler:"),
                              DosyaFiltresi::ODEME_BEKLEYEN, mod);
            }
        } else if (icerir(k, {"acik", "aktif"})) {
            dosya_listesi(c, L("📂 Aktif Dosyalar:"), DosyaFiltresi::ACIK, mod);
        } else if (icerir(k, {"kapali", "arsiv"})) {
            dosya_listesi(c, L("🗄️ Arşiv Dosyaları:"), DosyaFiltresi::KAPALI, mod);
        } else if (icerir(k, {"durum", "rapor", "analiz", "genel", "icmal", "istatistik"})) {
            durum_raporu(c, mod);
        } else if (icerir(k, {"olumlu", "uzlasan", "anlasma", "basarili", "saglandi", "kabul"})) {
            dosya_listesi(c, L("🤝 ") + mod_metni(mod) + L(" - Olumlu (Uzlaşma Sağlanan) Dosyalar:"),
                          DosyaFiltresi::UZLASMA_SAGLANDI, mod);
        } else if (icerir(k, {"olumsuz", "uzlasmayan", "anlasmama", "basarisiz", "saglanmadi", "ret"})) {
            dosya_listesi(c, L("🚫 ") + mod_metni(mod) + L(" - Olumsuz (Uzlaşma Sağlanamayan) Dosyalar:"),
                          DosyaFiltresi::UZLASMA_SAGLANMADI, mod);
        } else if (icerir(k, {"not", "notlar", "notlarim", "ajanda", "hatirlat"})) {
            son_notlar(c);
        } else if (esit(k, {"bilgi", "bilgi ver", "rastgele bilgi", "ipucu"})) {
            // This branch compares whole phrases, so "iletisim bilgileri" is not taken as a
            // request for a random tip and can still reach the knowledge bank.
            c.append(sohbet_mesaji(
                rastgele_sec(mod == CalismaModu::Arabuluculuk ? arabuluculuk_bilgileri() : hukuki_bilgiler()),
                SohbetStili::Duz));
        } else if (const auto kb = bilgi_bankasi_eslesmesi(k)) {
            const auto& [anahtar, cevap] = bilgi_bankasi().at(*kb);
            c.append(satir(L("🤔 Konu: '") + anahtar + L("'")));
            c.append(sohbet_mesaji(L("✅ ") + cevap, SohbetStili::Adirare));
        } else {
            // Whatever nothing else recognised is treated as a search text, which is how a file
            // number or a name typed on its own is looked up.
            arama(c, soru, mod);
        }
    } catch (const std::exception& e) {
        // Errors end here and go to the log only. The list is still returned with what was
        // appended before the failure, at least the user's message and possibly the beginning of a
        // report.
        qWarning().noquote() << QStringLiteral("Adirare cevap hatası: ") + QString::fromUtf8(e.what());
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Adirare cevap hatası: bilinmeyen hata");
    }
    return c;
}

// Sorts the open files of the mode into three groups by remaining days, prints the counts, then
// the details of the overdue and critical ones, and closes with a matching tip and up to three
// notes.
void AdirareMotoru::sure_raporu(QList<SohbetParcasi>& c, CalismaModu mod) {
    const QString mod_adi = mod_metni(mod);
    const QList<DosyaListeSatiri> acik = depo_.dosyalari_getir(DosyaFiltresi::ACIK, {}, mod_adi);
    // Read once, so all files are measured against the same day even if midnight passes during the
    // loop.
    const QDate bugun = saat().bugun();
    // The pairs point into acik instead of copying rows, so acik must stay unchanged and alive
    // until the lists have been printed.
    QList<QPair<const DosyaListeSatiri*, int>> gecen, kritik;
    int normal = 0;
    for (const DosyaListeSatiri& d : acik) {
        const int gun =
            kalan_sure_hesapla(metin_ya_da_bos(d.gorevlendirme_tarihi), d.ek_sure_1.value_or(0),
                               d.ek_sure_2.value_or(0), mod_adi, metin_ya_da_bos(d.arabulucu_turu), bugun)
                .gun;
        // Below 0 is overdue, 0 to 10 is critical, 11 and more is normal. A file on its last day
        // has 0 and is shown as critical with "Son 0 Gün".
        if (gun < 0) {
            gecen.append({&d, gun});
        } else if (gun <= 10) {
            kritik.append({&d, gun});
        } else {
            ++normal;
        }
    }
    const QString cizgi(21, QChar(0x2500));
    c.append(satir(L("⏳ ") + mod_tanimi(mod).buyuk_metin + L(" SÜRE RAPORU")));
    c.append(satir(cizgi));
    c.append(satir(L("🔴 SÜRESİ GEÇEN : %1 Dosya").arg(gecen.size())));
    c.append(satir(L("🟠 KRİTİK (≤10) : %1 Dosya").arg(kritik.size())));
    c.append(satir(L("🟢 NORMAL SÜRE  : %1 Dosya").arg(normal)));
    c.append(satir(cizgi));
    c.append(satir(L("TOPLAM AÇIK: %1").arg(acik.size())));
    if (!gecen.isEmpty()) {
        c.append(satir(L("\n🚨 SÜRESİ GEÇENLER (ACİL!):")));
        for (const auto& [d, gun] : gecen) {
            c.append(
                satir(L("💀 ") + metin_ya_da_bos(d->uzlastirma_no) + L(" -> %1 Gün Geçti!").arg(-gun), d->id));
        }
    }
    if (!kritik.isEmpty()) {
        // Fewest days first. The sort is stable, so files with equal days keep the order the store
        // gave them; the overdue list above is left entirely in that order.
        std::stable_sort(kritik.begin(), kritik.end(),
                         [](const auto& x, const auto& y) { return x.second < y.second; });
        c.append(satir(L("\n⚠️ KRİTİK DOSYALAR:")));
        for (const auto& [d, gun] : kritik) {
            c.append(
                satir(L("🟠 ") + metin_ya_da_bos(d->uzlastirma_no) + L(" -> Son %1 Gün").arg(gun), d->id));
        }
    }
    // Also reached when there are no open files at all, since both lists are then empty.
    if (gecen.isEmpty() && kritik.isEmpty()) {
        c.append(
            sohbet_mesaji(L("Harikasın dostum! ") + mod_adi + L(" dosyalarında süresi sıkışık dosya yok. ☕"),
                          SohbetStili::Duz));
    }
    QStringList ipuclari;
    const QStringList& tum = mod == CalismaModu::Arabuluculuk ? adirare_metinleri::arabuluculuk_bilgileri()
                                                              : adirare_metinleri::hukuki_bilgiler();
    for (const QString& b : tum) {
        // Only lower-cased, not folded with adirare_katla, because the words looked for here are
        // written with their Turkish letters.
        const QString kucuk = b.toLower();
        if (kucuk.contains(L("süre")) || kucuk.contains(L("gün")) || kucuk.contains(L("zaman")) ||
            kucuk.contains(L("hafta")) || kucuk.contains(L("yıl"))) {
            ipuclari.append(b);
        }
    }
    if (!ipuclari.isEmpty()) {
        c.append(satir(L("\n📌 MEVZUAT BİLGİSİ:")));
        c.append(satir(rastgele_sec(ipuclari)));
    }
    QStringList notlar;
    for (const NotSatiri& n : depo_.notlari_getir()) {
        const QString kucuk = metin_ya_da_bos(n.icerik).toLower();
        if (kucuk.contains(L("süre")) || kucuk.contains(L("zaman"))) {
            notlar.append(metin_ya_da_bos(n.icerik));
        }
    }
    if (!notlar.isEmpty()) {
        c.append(satir(L("\n📒 SÜRE İLE İLGİLİ NOTLARIN:")));
        // The first three matching notes in the store's order; mid() simply returns fewer when
        // there are not that many.
        for (const QString& n : notlar.mid(0, 3)) {
            c.append(satir(L("• ") + n));
        }
    }
}

// All figures come from a single get_dashboard_stats call for the mode. The spaces in the labels
// line up the colons, and an empty entry becomes a blank line because satir adds the newline.
void AdirareMotoru::durum_raporu(QList<SohbetParcasi>& c, CalismaModu mod) {
    const QString mod_adi = mod_metni(mod);
    c.append(sohbet_mesaji(L("📊 ") + mod_adi + L(" genel durum raporunu hazırladım dostum:"),
                           SohbetStili::Adirare));
    const IstatistikSozlugu s = depo_.get_dashboard_stats(mod_adi);
    const QString cizgi(29, QChar(0x2500));
    const auto deger = [](const char* etiket, qint64 n) { return L(etiket) + QString::number(n); };
    for (const QString& l :
         {L("📊 ") + mod_tanimi(mod).buyuk_metin + L(" DURUM RAPORU"), cizgi, L("📂 GENEL"),
          deger("• Toplam Dosya      : ", s.toplam), deger("• Açık (Aktif)      : ", s.acik),
          deger("• Kapalı (Arşiv)    : ", s.kapali), QString(), L("🤝 SONUÇLAR"),
          deger("• Anlaşma Sağlanan : ", s.saglanan), deger("• Anlaşma Olmayan  : ", s.saglanmayan),
          QString(), L("💰 MALİ DURUM"), deger("• Ödemesi Alınan   : ", s.odendi),
          deger("• Ödeme Bekleyen   : ", s.odenmeyen), cizgi}) {
        c.append(satir(l));
    }
}

// Writes the heading, then up to eight files as links. The heading is appended before the store is
// read, so it also stands above the "nothing found" message. filtre is applied by the store and
// yalniz_odenen afterwards, on the rows returned.
void AdirareMotoru::dosya_listesi(QList<SohbetParcasi>& c, const QString& baslik, const QString& filtre,
                                  CalismaModu mod, bool yalniz_odenen) {
    c.append(sohbet_mesaji(baslik, SohbetStili::Adirare));
    QList<DosyaListeSatiri> dosyalar = depo_.dosyalari_getir(filtre, {}, mod_metni(mod));
    if (yalniz_odenen) {
        // Keeps only rows whose state is exactly "Ödendi"; a row without a state is dropped too.
        // It runs before the limit of eight, so unpaid files don't use up places in the list.
        dosyalar.removeIf([](const DosyaListeSatiri& d) { return d.ucret_durumu != L("Ödendi"); });
    }
    if (dosyalar.isEmpty()) {
        c.append(sohbet_mesaji(L("Bu kriterde dosya bulunamadı dostum."), SohbetStili::Adirare));
        return;
    }
    for (const DosyaListeSatiri& d : dosyalar.mid(0, 8)) {
        // A missing fee and an empty one are treated alike, and both show "Tutar Yok".
        const QString ucret = metin_ya_da_bos(d.ucret_miktari);
        c.append(sohbet_baglantisi(
            metin_ya_da_bos(d.uzlastirma_no) + L(" | ") + (ucret.isEmpty() ? L("Tutar Yok") : ucret), d.id));
    }
}

void AdirareMotoru::son_notlar(QList<SohbetParcasi>& c) {
    const QList<NotSatiri> notlar = depo_.notlari_getir();
    if (notlar.isEmpty()) {
        c.append(sohbet_mesaji(L("Hiç notun yok dostum."), SohbetStili::Adirare));
        return;
    }
    c.append(sohbet_mesaji(L("📒 Son notların:"), SohbetStili::Adirare));
    // The first five in the order notlari_getir returns them; no sorting is done here, so which
    // notes count as the latest is decided by the store.
    for (const NotSatiri& n : notlar.mid(0, 5)) {
        c.append(satir(L("• ") + metin_ya_da_bos(n.icerik)));
    }
}

// Last resort of cevapla: searches with the question as typed, within the mode, and shows at most
// five links.
void AdirareMotoru::arama(QList<SohbetParcasi>& c, const QString& soru, CalismaModu mod) {
    const QList<DosyaListeSatiri> bulunan = depo_.dosyalari_getir(DosyaFiltresi::HEPSI, soru, mod_metni(mod));
    if (bulunan.isEmpty()) {
        c.append(sohbet_mesaji(rastgele_sec(adirare_metinleri::bulunamadi()), SohbetStili::Adirare));
        return;
    }
    // The number is the full count of hits, which can exceed the five listed below. arg() works
    // only on the last literal, so a "%1" typed in the question is shown unchanged.
    c.append(sohbet_mesaji(L("🔍 Dostum, '") + soru + L("' araması için %1 kayıt buldum:").arg(bulunan.size()),
                           SohbetStili::Adirare));
    for (const DosyaListeSatiri& d : bulunan.mid(0, 5)) {
        // "Sağlanmadı" does not contain "Sağlandı", so a failed result gets the folder sign, as
        // does a file with no result yet.
        const QString isaret = metin_ya_da_bos(d.sonuc).contains(L("Sağlandı")) ? L("✅") : L("📂");
        c.append(sohbet_baglantisi(
            isaret + L(" ") + metin_ya_da_bos(d.uzlastirma_no) + L(" | ") + metin_ya_da_bos(d.suc), d.id));
    }
}

} // namespace mirvelta
