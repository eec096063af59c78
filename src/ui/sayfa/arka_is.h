#pragma once
// The one way the interface runs work off its thread.
//
//   ArkaIsler isler_{this};                       // a member of the page, pop-up or window
//   isler_.calistir<Sonuc>([d] { return oku(*d); },              // worker thread: no widget, no `this`
//                          [this](Sonuc s) { yansit(s); });      // interface thread, owner still there
//
// - `calistir` is called on the interface thread. The job runs on a thread of its own; its result is
//   handed to `teslim` on the interface thread on a later turn of the event loop, and only while the
//   owner (the QObject given to the group) still exists. A job that throws is logged and delivers nothing.
// - `Teslim::YalnizSon`: each call takes a new request number; a result whose number is no longer the
//   group's last is dropped (a newer request has been made since, or `eskit()` was called).
// - `Bekleme::Bekler` (the default) is for a job that reads or writes the store: the group's destructor
//   waits for it, and so does `arka_isleri_kapat()`, which the shell calls before the store shuts down.
//   `Bekleme::Beklemez` is for a job that only talks to the network or the disk: nobody waits for it;
//   after its owner is gone its result is simply dropped.
// - From inside a job, `arayuzde_sor<T>(soru)` runs `soru` on the interface thread and waits for its
//   answer: a date or a format to choose, a yes-or-no. `soru` returns std::optional<T>, so "no answer"
//   (the dialog was cancelled, or the program is closing: std::nullopt) and an empty answer (an empty
//   QString) stay apart. Called on the interface thread itself it simply runs `soru`.
// - Once the program is closing (arka_isleri_kapat) `calistir` starts nothing and delivers nothing.

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace mirvelta::ui {

enum class Teslim { Hepsi, YalnizSon };
enum class Bekleme { Bekler, Beklemez };

namespace detay {
struct GrupDurumu;
// Starts `is` on a worker thread for the group `durum` (nothing starts once the program is closing).
void isi_baslat(const std::shared_ptr<GrupDurumu>& durum, Bekleme bekleme, std::function<void()> is);
// Posts `teslim` to the interface thread; it runs there when `sahip` still exists and, for a
// `Teslim::YalnizSon` job, when request `no` is still the group's last.
void teslim_et(const QPointer<QObject>& sahip, const std::shared_ptr<GrupDurumu>& durum, Teslim tur,
               std::uint64_t no, std::function<void()> teslim);
std::uint64_t yeni_istek(GrupDurumu& durum);
void isi_kaydet(const QString& hata);
// Runs `soru` on the interface thread and waits; false when it was not answered (no application, or the
// program began closing).
bool arayuzde_bekle(const std::function<void()>& soru);
} // namespace detay

class ArkaIsler {
public:
    explicit ArkaIsler(QObject* sahip);
    // Waits for the group's `Bekleme::Bekler` jobs still running.
    ~ArkaIsler();
    ArkaIsler(const ArkaIsler&) = delete;
    ArkaIsler& operator=(const ArkaIsler&) = delete;

    template <typename R>
    void calistir(std::function<R()> is, std::function<void(R)> teslim, Teslim tur = Teslim::Hepsi,
                  Bekleme bekleme = Bekleme::Bekler) {
        const std::uint64_t no = detay::yeni_istek(*durum_);
        detay::isi_baslat(durum_, bekleme,
                          [sahip = sahip_, durum = durum_, tur, no, is = std::move(is),
                           teslim = std::move(teslim)]() mutable {
                              auto sonuc = std::make_shared<R>(is());
                              detay::teslim_et(sahip, durum, tur, no,
                                               [teslim = std::move(teslim), sonuc] { teslim(std::move(*sonuc)); });
                          });
    }
    // A job without a result: `bitti` runs on the interface thread afterwards (same rules).
    void calistir(std::function<void()> is, std::function<void()> bitti = {}, Teslim tur = Teslim::Hepsi,
                  Bekleme bekleme = Bekleme::Bekler);

    // Makes every result still under way stale for `Teslim::YalnizSon` (the shown data changed).
    void eskit();
    // Jobs of this group still running.
    int calisan() const;
    // Waits until the group's `Bekleme::Bekler` jobs have ended (interface thread; no event is handled).
    void bekle();

private:
    QPointer<QObject> sahip_;
    std::shared_ptr<detay::GrupDurumu> durum_;
};

// Runs `soru` on the interface thread and returns its answer; std::nullopt when it gave none, when there
// is no application, or when the program is closing (a job's question then never blocks the closing).
template <typename T> std::optional<T> arayuzde_sor(std::function<std::optional<T>()> soru) {
    // Shared with the interface thread: a dialog still open when the job stops waiting writes here.
    auto yanit = std::make_shared<std::optional<T>>();
    if (!detay::arayuzde_bekle([yanit, soru = std::move(soru)] { *yanit = soru(); })) {
        return std::nullopt;
    }
    return *yanit;
}

// The closing of the program, before the store shuts down: questions still waiting are answered with no
// answer, no new job starts, and every `Bekleme::Bekler` job of every group is waited for.
void arka_isleri_kapat();
// Whether arka_isleri_kapat has run (tests start again with arka_isleri_ac).
bool arka_isler_kapandi();
void arka_isleri_ac();

} // namespace mirvelta::ui
