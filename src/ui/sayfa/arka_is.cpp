/*
 * Runs each job on a detached thread and brings its result back as a queued call on the interface
 * thread. One mutex and one condition variable serve all groups: they guard the running counts,
 * the closing flag and the state of questions, and every wait re-checks its own condition after a
 * wake. Each group's state is held through a shared_ptr, so a job can finish its bookkeeping after
 * the ArkaIsler object is gone. Request numbers decide whether a late result is still wanted.
 */
#include "arka_is.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace mirvelta::ui {

namespace detay {

struct GrupDurumu {
    // Atomic because it is raised and compared without kilit(); the counts below need the lock.
    std::atomic<std::uint64_t> son_istek{0};
    int bekleyen = 0; // `Bekleme::Bekler` jobs running (under kilit())
    int calisan = 0;  // all jobs running (under kilit())
    // Under kilit(); set by the destructor to release jobs of this group that wait for an answer.
    bool sahip_gitti = false;
};

} // namespace detay

namespace {

std::mutex& kilit() {
    static std::mutex k;
    return k;
}
// Shared by waits with different conditions, so it is signalled with notify_all: waking a single
// thread could pick one whose condition is still false.
std::condition_variable& kosul() {
    static std::condition_variable k;
    return k;
}
int tum_bekleyenler = 0; // under kilit()
bool kapali = false;     // under kilit()

// The group of the job running on this thread, for its questions.
thread_local detay::GrupDurumu* bu_isin_grubu = nullptr;

bool arayuz_parcacigi() {
    const QCoreApplication* uyg = QCoreApplication::instance();
    return uyg != nullptr && QThread::currentThread() == uyg->thread();
}

// The progress of one question, shared by the asking job and the queued call and changed under
// kilit(). The shared_ptr keeps it alive for whichever side finishes last.
struct Soru {
    bool basladi = false;
    bool bitti = false;
    bool vazgecildi = false;
};

} // namespace

namespace detay {

std::uint64_t yeni_istek(GrupDurumu& durum) {
    return ++durum.son_istek;
}

void isi_kaydet(const QString& hata) {
    qWarning().noquote() << QStringLiteral("Arka plan işi hatası: ") + hata;
}

void isi_baslat(const std::shared_ptr<GrupDurumu>& durum, Bekleme bekleme, std::function<void()> is) {
    {
        std::lock_guard<std::mutex> l(kilit());
        if (kapali) {
            return; // the program is closing: nothing new starts
        }
        // Counted before the thread exists, so a bekle() right after calistir already sees the
        // job.
        ++durum->calisan;
        if (bekleme == Bekleme::Bekler) {
            ++durum->bekleyen;
            ++tum_bekleyenler;
        }
    }
    std::thread([durum, bekleme, is = std::move(is)] {
        bu_isin_grubu = durum.get();
        // An exception leaving a std::thread function would terminate the program, so both
        // handlers log it and the counts below are still lowered.
        try {
            is();
        } catch (const std::exception& e) {
            isi_kaydet(QString::fromUtf8(e.what()));
        } catch (...) {
            isi_kaydet(QStringLiteral("bilinmeyen hata"));
        }
        bu_isin_grubu = nullptr;
        {
            std::lock_guard<std::mutex> l(kilit());
            --durum->calisan;
            if (bekleme == Bekleme::Bekler) {
                --durum->bekleyen;
                --tum_bekleyenler;
            }
        }
        kosul().notify_all();
    }).detach();
}

void teslim_et(const QPointer<QObject>& sahip, const std::shared_ptr<GrupDurumu>& durum, Teslim tur,
               std::uint64_t no, std::function<void()> teslim) {
    QCoreApplication* uyg = QCoreApplication::instance();
    if (uyg == nullptr) {
        return;
    }
    QMetaObject::invokeMethod(
        uyg,
        [sahip, durum, tur, no, teslim = std::move(teslim)] {
            // Checked at delivery, not at posting, because the owner or the last number may change
            // in between. With requests 4 and 5 under way, the result of 4 finds son_istek at 5
            // and is dropped if it is YalnizSon; a Hepsi result ignores the number.
            if (!sahip || (tur == Teslim::YalnizSon && durum->son_istek.load() != no)) {
                return;
            }
            teslim();
        },
        Qt::QueuedConnection);
}

bool arayuzde_bekle(const std::function<void()>& soru) {
    QCoreApplication* uyg = QCoreApplication::instance();
    if (uyg == nullptr) {
        return false;
    }
    // Waiting here for a queued call would block the very thread that has to run it, so the
    // question is asked directly.
    if (arayuz_parcacigi()) {
        soru();
        return true;
    }
    auto durum = std::make_shared<Soru>();
    {
        std::lock_guard<std::mutex> l(kilit());
        if (kapali) {
            return false;
        }
    }
    QMetaObject::invokeMethod(
        uyg,
        [durum, soru] {
            {
                std::lock_guard<std::mutex> l(kilit());
                // The job gave up before its turn came, so the question is not put at all.
                if (durum->vazgecildi) {
                    return;
                }
                durum->basladi = true;
            }
            // Asked without the lock: a dialog may stay open for long, and other jobs need kilit()
            // to start and finish.
            soru();
            {
                std::lock_guard<std::mutex> l(kilit());
                durum->bitti = true;
            }
            kosul().notify_all();
        },
        Qt::QueuedConnection);
    // Null on a thread that isArkaIsler did not start; such a caller is released only by an answer
    // or by the closing.
    GrupDurumu* grup = bu_isin_grubu;
    std::unique_lock<std::mutex> l(kilit());
    kosul().wait(l, [&] { return durum->bitti || kapali || (grup != nullptr && grup->sahip_gitti); });
    // Tested first, so an answer that arrived together with the closing still counts.
    if (durum->bitti) {
        return true;
    }
    // Closing, or the owner went: the interface thread may be waiting for this very job, so the job
    // stops waiting. A dialog already open writes its answer into storage the job no longer reads.
    durum->vazgecildi = true;
    return false;
}

} // namespace detay

ArkaIsler::ArkaIsler(QObject* sahip) : sahip_(sahip), durum_(std::make_shared<detay::GrupDurumu>()) {}

// The flag is set and signalled before the wait. Otherwise a job asking the interface thread and
// this destructor, running on that same thread, would wait for each other forever.
ArkaIsler::~ArkaIsler() {
    {
        std::lock_guard<std::mutex> l(kilit());
        durum_->sahip_gitti = true;
    }
    kosul().notify_all();
    bekle();
}

void ArkaIsler::calistir(std::function<void()> is, std::function<void()> bitti, Teslim tur, Bekleme bekleme) {
    // Every call takes a number, whatever its `tur`, so a Hepsi call also makes earlier YalnizSon
    // results of the group stale.
    const std::uint64_t no = detay::yeni_istek(*durum_);
    detay::isi_baslat(durum_, bekleme,
                      [sahip = sahip_, durum = durum_, tur, no, is = std::move(is), bitti = std::move(bitti)] {
                          // If this throws, the lines after it are skipped and `bitti` is never
                          // posted.
                          is();
                          if (bitti) {
                              detay::teslim_et(sahip, durum, tur, no, bitti);
                          }
                      });
}

void ArkaIsler::eskit() {
    // Taking a number without starting a job is enough: no result under way can match it.
    detay::yeni_istek(*durum_);
}

int ArkaIsler::calisan() const {
    std::lock_guard<std::mutex> l(kilit());
    return durum_->calisan;
}

void ArkaIsler::bekle() {
    std::unique_lock<std::mutex> l(kilit());
    // Beklemez jobs are not in this count, so they may outlive the wait.
    kosul().wait(l, [this] { return durum_->bekleyen == 0; });
}

void arka_isleri_kapat() {
    std::unique_lock<std::mutex> l(kilit());
    // Set under the same lock that isi_baslat checks, so no job can slip in between the flag and
    // the wait. The wait releases the lock, which lets running jobs lower the count.
    kapali = true;
    kosul().notify_all();
    kosul().wait(l, [] { return tum_bekleyenler == 0; });
}

bool arka_isler_kapandi() {
    std::lock_guard<std::mutex> l(kilit());
    return kapali;
}

void arka_isleri_ac() {
    std::lock_guard<std::mutex> l(kilit());
    kapali = false;
}

} // namespace mirvelta::ui
