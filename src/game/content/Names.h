#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game
{

// The name lists: the heads in the shipped roster order (value 0 stands at roster position 0), the
// countries in the order of the country list. Each enumeration and its name table are made from the
// same list, so the two cannot disagree; content files name heads and countries by these names.
// clang-format off
#define NOGGIN_MAIN_HEAD_NAMES(X) \
    X(javier_santoni) \
    X(cian_mulcahey) \
    X(byron_caicedano) \
    X(tiago_ferreirinha) \
    X(bruno_caceliz) \
    X(alvaro_montserrano) \
    X(rhys_pritchardson) \
    X(ondrej_kratochvilek) \
    X(lorenzo_bracciani) \
    X(nilton_sarapeu) \
    X(daan_kuipersma) \
    X(theo_marchetaux) \
    X(facundo_pereyrola) \
    X(kacper_wisniewiecki) \
    X(florian_wagenhuber) \
    X(tyler_brookhaven) \
    X(callum_ashbury) \
    X(taras_hnatenko) \
    X(nikos_papadrakis) \
    X(artem_solovyanov) \
    X(emeka_obiagwu) \
    X(emre_yildizoglu) \
    X(dario_fontanesi) \
    X(esteban_quesalda) \
    X(serge_kouadiolo) \
    X(kwabena_ofosuhene) \
    X(yeferson_guaramato) \
    X(viktor_lindqvast) \
    X(diego_arreguin) \
    X(matias_quilapan) \
    X(amar_kulenovac) \
    X(rayan_benmezroua) \
    X(pablo_ezkurdia) \
    X(julian_arboleta) \
    X(jonas_vandermolen) \
    X(conor_dunlavey) \
    X(lukas_feldkamper) \
    X(bence_szalontai) \
    X(lachlan_pettigrew) \
    X(caio_valdemar) \
    X(reece_tolland) \
    X(ivo_brajkovac) \
    X(tomas_irigoyen) \
    X(fraser_mccalder) \
    X(igor_zhuravin) \
    X(nils_oberhauser) \
    X(blaise_ndomkeu) \
    X(mads_egelund) \
    X(yannick_duverneuil) \
    X(cedric_burgener)

#define NOGGIN_LEGEND_HEAD_NAMES(X) \
    X(garry_wetherby) \
    X(alberto_quinonero) \
    X(theophile_ngassamba) \
    X(seamus_ororden) \
    X(raymond_claessenaar) \
    X(zvonimir_batarelo) \
    X(preben_skovgaard) \
    X(eduard_strelchuk) \
    X(stelios_karafotis) \
    X(ramon_tepexco) \
    X(laurent_gnagbo) \
    X(kazimierz_wrobelski) \
    X(jean_pierre_lavaudre) \
    X(elias_figueroba) \
    X(josef_hrubecky) \
    X(luis_arazamendi) \
    X(mourad_belkheir) \
    X(geoffrey_marbleton) \
    X(oleh_kravchenyuk) \
    X(hernan_solorzano) \
    X(wilmer_restrepano) \
    X(ruben_sosagaray) \
    X(valentin_sokolenko) \
    X(gunnar_ekstromer) \
    X(safet_karamehic) \
    X(osei_mensahbi) \
    X(helmut_strasskamp) \
    X(ernst_hollerbach) \
    X(archie_lennoxton) \
    X(karl_zwickeli) \
    X(walter_bahrington) \
    X(ivor_llewelynn) \
    X(antonio_sarmentoso) \
    X(segun_adeyemola) \
    X(zeca_tavarinho) \
    X(sandro_bellomarzo) \
    X(wim_rensinkveld) \
    X(metin_oktaylar) \
    X(lajos_benedeki) \
    X(osvaldo_ferrando) \
    X(coach_ortigosa) \
    X(coach_gallardete) \
    X(coach_mcilwraith) \
    X(coach_vandenbroek) \
    X(coach_steinhauer) \
    X(coach_bertolazzi) \
    X(coach_ferraz) \
    X(coach_zavarin) \
    X(coach_thistlewood) \
    X(coach_rouvignac)

#define NOGGIN_COUNTRY_NAMES(X) \
    X(Algeria) \
    X(Argentina) \
    X(Australia) \
    X(Austria) \
    X(Belgium) \
    X(Bosnia) \
    X(Brazil) \
    X(Cameroon) \
    X(Chilie) \
    X(Colombia) \
    X(Costa_Rica) \
    X(Cote_d_Voire) \
    X(Croatia) \
    X(Czech) \
    X(Denmark) \
    X(Ecuador) \
    X(England) \
    X(France) \
    X(Germany) \
    X(Ghana) \
    X(Greece) \
    X(Hungary) \
    X(Ireland) \
    X(Italy) \
    X(Mexico) \
    X(Netherlands) \
    X(Nigeria) \
    X(Poland) \
    X(Portugal) \
    X(Puerto_Rico) \
    X(Russia) \
    X(Spain) \
    X(Sweden) \
    X(Switzerland) \
    X(Turkey) \
    X(Ukraine) \
    X(Uruguay) \
    X(USA) \
    X(USSR) \
    X(Venezuela) \
    X(Wales) \
    X(Scotland) \
    X(Northern_Ireland)
// clang-format on

#define NOGGIN_CONTENT_ENUMERATOR(name) name,
#define NOGGIN_CONTENT_NAME(name) std::string_view{#name},

/// The heads' and countries' identifiers. A head's identifier is its name.
struct Names
{
    /// The 50 Main heads.
    enum class PlayerName
    {
        NOGGIN_MAIN_HEAD_NAMES(NOGGIN_CONTENT_ENUMERATOR)
    };
    /// The 50 Legend heads; the last ten (40 to 49) are coaches, their names start with "coach_".
    enum class PlayerName_2
    {
        NOGGIN_LEGEND_HEAD_NAMES(NOGGIN_CONTENT_ENUMERATOR)
    };
    /// The 43 countries; the country list of the content holds each once.
    enum class CountryName
    {
        NOGGIN_COUNTRY_NAMES(NOGGIN_CONTENT_ENUMERATOR)
    };

    static constexpr std::array k_playerNames{NOGGIN_MAIN_HEAD_NAMES(NOGGIN_CONTENT_NAME)};
    static constexpr std::array k_playerNames_2{NOGGIN_LEGEND_HEAD_NAMES(NOGGIN_CONTENT_NAME)};
    static constexpr std::array k_countryNames{NOGGIN_COUNTRY_NAMES(NOGGIN_CONTENT_NAME)};

    static constexpr int k_playerCount = static_cast<int>(k_playerNames.size());
    static constexpr int k_playerCount_2 = static_cast<int>(k_playerNames_2.size());
    static constexpr int k_countryCount = static_cast<int>(k_countryNames.size());
    /// Legend identifiers from this value on are coaches.
    static constexpr int k_firstCoach = 40;
};

#undef NOGGIN_CONTENT_NAME
#undef NOGGIN_CONTENT_ENUMERATOR
#undef NOGGIN_COUNTRY_NAMES
#undef NOGGIN_LEGEND_HEAD_NAMES
#undef NOGGIN_MAIN_HEAD_NAMES

static_assert(Names::k_playerCount == 50 && Names::k_playerCount_2 == 50 && Names::k_countryCount == 43);

namespace names_detail
{
constexpr bool CoachesAreLast()
{
    for (int i = 0; i < Names::k_playerCount_2; ++i)
    {
        if (Names::k_playerNames_2[static_cast<std::size_t>(i)].starts_with("coach_") !=
            (i >= Names::k_firstCoach))
        {
            return false;
        }
    }
    return true;
}
} // namespace names_detail
static_assert(names_detail::CoachesAreLast(),
              "legend names from k_firstCoach on, and only those, start with coach_");

/// The identifier as content files write it.
std::string_view ToString(Names::PlayerName name);
std::string_view ToString(Names::PlayerName_2 name);
std::string_view ToString(Names::CountryName name);

/// The identifier written `text`, or none.
std::optional<Names::PlayerName> ParsePlayerName(std::string_view text);
std::optional<Names::PlayerName_2> ParsePlayerName_2(std::string_view text);
std::optional<Names::CountryName> ParseCountryName(std::string_view text);

/// Whether the Legend head is a coach (identifiers 40 to 49).
constexpr bool IsCoach(Names::PlayerName_2 name)
{
    return static_cast<int>(name) >= Names::k_firstCoach;
}

} // namespace game
