#pragma once
// Text forms shared by the new-case pages: Turkish capital and lower forms, the province list and the
// word formatter of subjects and addresses.

#include "core/araclar/turkce_metin.h"

#include <QString>
#include <QStringView>

#include <array>

namespace mirvelta::doldurma {

// The 81 provinces in the order of their official codes (01 ADANA … 81 DÜZCE), in Turkish capitals
// without circumflex; code 03 is written "AFYON".
inline constexpr std::array<QStringView, 81> SEHIRLER = {
    u"ADANA",     u"ADIYAMAN",  u"AFYON",     u"AĞRI",          u"AMASYA",    u"ANKARA",    u"ANTALYA",
    u"ARTVİN",    u"AYDIN",     u"BALIKESİR", u"BİLECİK",       u"BİNGÖL",    u"BİTLİS",    u"BOLU",
    u"BURDUR",    u"BURSA",     u"ÇANAKKALE", u"ÇANKIRI",       u"ÇORUM",     u"DENİZLİ",   u"DİYARBAKIR",
    u"EDİRNE",    u"ELAZIĞ",    u"ERZİNCAN",  u"ERZURUM",       u"ESKİŞEHİR", u"GAZİANTEP", u"GİRESUN",
    u"GÜMÜŞHANE", u"HAKKARİ",   u"HATAY",     u"ISPARTA",       u"MERSİN",    u"İSTANBUL",  u"İZMİR",
    u"KARS",      u"KASTAMONU", u"KAYSERİ",   u"KIRKLARELİ",    u"KIRŞEHİR",  u"KOCAELİ",   u"KONYA",
    u"KÜTAHYA",   u"MALATYA",   u"MANİSA",    u"KAHRAMANMARAŞ", u"MARDİN",    u"MUĞLA",     u"MUŞ",
    u"NEVŞEHİR",  u"NİĞDE",     u"ORDU",      u"RİZE",          u"SAKARYA",   u"SAMSUN",    u"SİİRT",
    u"SİNOP",     u"SİVAS",     u"TEKİRDAĞ",  u"TOKAT",         u"TRABZON",   u"TUNCELİ",   u"ŞANLIURFA",
    u"UŞAK",      u"VAN",       u"YOZGAT",    u"ZONGULDAK",     u"AKSARAY",   u"BAYBURT",   u"KARAMAN",
    u"KIRIKKALE", u"BATMAN",    u"ŞIRNAK",    u"BARTIN",        u"ARDAHAN",   u"IĞDIR",     u"YALOVA",
    u"KARABÜK",   u"KİLİS",     u"OSMANİYE",  u"DÜZCE",
};

// The Turkish capital and lower forms of turkce_metin.h.
using mirvelta::tr_lower;
using mirvelta::tr_upper;

// The word formatter of the mediation page: words joined by single spaces, the first capitalised,
// province names in Turkish capitals, other words of two or more characters that begin with a letter
// capitalised, the rest unchanged. Capitalising takes the Turkish lower form and then the Turkish capital
// of the first character (so "İZMİR", when capitalised, gives "İzmir" and "ihbar" gives "İhbar").
QString format_metin(const QString& metin);

} // namespace mirvelta::doldurma
