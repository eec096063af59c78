/*
 * Imitates a generative-AI service by registering two handlers on the HTTPS test server, one for
 * the model list and one for generation. Tests set the list and queue replies from their own
 * thread while the handlers run on the server's, so both sides take `kilit_`. Received requests
 * are read back from the server and picked apart by the static helpers.
 */
#include "yz_sunucusu.h"

#include <QMutexLocker>

#include <nlohmann/json.hpp>

namespace mirvelta::test {

TestYzSunucusu::TestYzSunucusu(const TestCA& ca) : sunucu_({ca.imzala({QStringLiteral("IP:127.0.0.1")})}) {
    // Registered in the constructor's body, when the mutex and the list that the handler uses
    // already exist.
    sunucu_.isleyici("GET", QStringLiteral("/v1beta/models"), [this](const HttpIstegi&) {
        QMutexLocker l(&kilit_);
        return HttpYaniti::json_yaniti(liste_, liste_durumu_);
    });
    sunucu_.isleyici("POST", QStringLiteral("/v1beta/models/*"),
                     [this](const HttpIstegi&) { return siradaki(); });
}

QString TestYzSunucusu::makine() const {
    return QStringLiteral("127.0.0.1:%1").arg(sunucu_.port());
}

void TestYzSunucusu::model_listesi(const QByteArray& json, int durum) {
    QMutexLocker l(&kilit_);
    liste_ = json;
    liste_durumu_ = durum;
}

void TestYzSunucusu::yanit_ekle(const QString& metin, int gecikme_ms) {
    nlohmann::json j;
    // json::array is spelled out because nlohmann would read a braced list of pairs as an object.
    j["candidates"] = nlohmann::json::array(
        {{{"content", {{"parts", nlohmann::json::array({{{"text", metin.toStdString()}}})}}}}});
    ham_yanit_ekle(200, QByteArray::fromStdString(j.dump()), gecikme_ms);
}

void TestYzSunucusu::ham_yanit_ekle(int durum, const QByteArray& govde, int gecikme_ms) {
    QMutexLocker l(&kilit_);
    sira_.append({durum, govde, gecikme_ms});
}

// With A and B queued, three requests get A, B and B, since the last reply taken stays in `son_`.
HttpYaniti TestYzSunucusu::siradaki() {
    Yanit y;
    {
        QMutexLocker l(&kilit_);
        if (!sira_.isEmpty()) {
            son_ = sira_.takeFirst();
        }
        y = son_;
    }
    HttpYaniti h = HttpYaniti::json_yaniti(y.govde, y.durum);
    if (y.gecikme_ms > 0) {
        h.durmadan_once = 0;
        h.durma_ms = y.gecikme_ms;
    }
    return h;
}

QList<HttpIstegi> TestYzSunucusu::uretim_istekleri() const {
    QList<HttpIstegi> l;
    for (const HttpIstegi& i : sunucu_.istekler()) {
        if (i.yontem == "POST") {
            l << i;
        }
    }
    return l;
}

// A body that is not JSON or lacks these fields gives an empty string.
QString TestYzSunucusu::istem(const HttpIstegi& istek) {
    try {
        const auto j = nlohmann::json::parse(istek.govde.constBegin(), istek.govde.constEnd());
        return QString::fromStdString(j.at("contents").at(0).at("parts").at(0).at("text").get<std::string>());
    } catch (...) {
        return {};
    }
}

QString TestYzSunucusu::model(const HttpIstegi& istek) {
    QString yol = istek.yol;
    // "/v1beta/models/x:generateContent" becomes "models/x".
    yol.remove(0, QStringLiteral("/v1beta/").size());
    return yol.section(QLatin1Char(':'), 0, 0);
}

} // namespace mirvelta::test
