// The UDF reader on mutated input: no crash, no hang, only its own error. A short run here; the
// benchmark script runs 100,000 inputs (MIRVELTA_UDF_FUZZ_SAYISI).
#include "core/araclar/udf/udf_okuyucu.h"
#include "udf_fuzz_yardim.h"
#include "udf_test_yardim.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::udf;
using namespace mirvelta::test;

namespace {

// Inputs that parse and inputs refused with UdfOkumaHatasi both pass; another standard exception
// or a slow input fails the test.
TEST(UdfFuzz, TheReaderSurvivesMutatedInput) {
    const int sayi = qEnvironmentVariableIsSet("MIRVELTA_UDF_FUZZ_SAYISI")
                         ? qEnvironmentVariableIntValue("MIRVELTA_UDF_FUZZ_SAYISI")
                         : 20000;
    // The seed appears in both failure messages, so a failing run can be started again with the
    // same value.
    const unsigned tohum =
        qEnvironmentVariableIsSet("MIRVELTA_UDF_FUZZ_TOHUMU")
            ? static_cast<unsigned>(qEnvironmentVariableIntValue("MIRVELTA_UDF_FUZZ_TOHUMU"))
            : 20250101u;
    GeciciOrtam ortam;
    const QString yol = ortam.yol(QStringLiteral("f.udf"));
    const QList<QByteArray> ornekler = udf_fuzz_ornekleri();
    UdfMutator m(tohum);
    qint64 en_uzun = 0;
    int hatali = 0;
    QElapsedTimer toplam;
    toplam.start();
    for (int i = 0; i < sayi; ++i) {
        const QByteArray girdi = m.uret(ornekler.at(i % ornekler.size()));
        QElapsedTimer t;
        t.start();
        try {
            // With the default count this branch takes 200 of the 20000 inputs. The XML is already
            // mutated when it is packed, and the archive bytes are then mutated again.
            if (i % 100 == 0) {
                // Now and then the archive itself is damaged and read from disk.
                ASSERT_TRUE(udf_zip_yaz(yol, girdi));
                QByteArray zip = dosya_oku(yol);
                zip = m.uret(zip);
                ASSERT_TRUE(dosya_yaz(yol, zip));
                (void)UDFParser::parse_udf(yol);
                (void)udf_oku(yol);
            } else {
                const OkunanUdf d = UDFParser::parse_xml(girdi);
                // Run offsets in mutated XML can be arbitrary numbers. Cutting the text with them
                // puts the clipping in run_metni under test; the result itself does not matter.
                for (const OgeKaydi& o : d.elems) {
                    if (const auto* p = std::get_if<ParagrafKaydi>(&o)) {
                        for (const RunKaydi& r : p->contents) {
                            (void)run_metni(kod_metni(d.cdata), r.s, r.l);
                        }
                    }
                }
            }
        } catch (const UdfOkumaHatasi&) {
            ++hatali;
        } catch (const std::exception& e) {
            FAIL() << "input " << i << " (tohum " << tohum << "): unexpected " << e.what();
        }
        en_uzun = std::max(en_uzun, t.elapsed());
        // The limit is checked once the input is done, and on the archive branch the time includes
        // writing and reading the file.
        ASSERT_LT(t.elapsed(), 10000) << "input " << i << " (tohum " << tohum << ") took too long";
    }
    std::printf("udf fuzz: %d inputs, %d refused, slowest %lld ms, total %lld ms\n", sayi, hatali,
                static_cast<long long>(en_uzun), static_cast<long long>(toplam.elapsed()));
}

} // namespace
