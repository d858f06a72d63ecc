// The sample wording per language: each carries the accented letters that language uses.
#include "platform/sdl/ui/LanguageSamples.h"

#include <array>

namespace marevo {

namespace {

// Both views point at string literals, so what text() and name() return stays valid for the whole
// run.
struct Sample {
  std::string_view name;
  std::string_view text;
};

// The position in this table is the language index, so the order must match the indices callers
// use. kCount fixes the size: an extra entry does not compile, while a missing one would leave an
// empty sample at the end.
constexpr std::array<Sample, LanguageSamples::kCount> kSamples{{
    {"English", "Score: 1,234 — Coins: 56! Tap to swim. Best 99% \"Ready?\" (x2) #1 @ $0.99 & more…"},
    {"Portuguese",
     "Pontuação: ação, coração, não, lições, você, avô, à, é, í, ó, ú, â, ê, ô, ã, õ, ç. Nadar! ÁÉÍÓÚÂÊÔÃÕÇÀ"},
    {"Spanish", "¡Puntuación! ¿Listo? Año, niño, canción, está, él, aquí, cómo, útil, pingüino. ÑÁÉÍÓÚÜ"},
    {"Italian", "Punteggio: città, perché, più, può, è, ò, ì, ù, à, é. Già fatto! ÀÈÉÌÒÙ"},
    {"French",
     "Score : élève, où, naïf, Noël, cœur, Œuvre, ça, garçon, « très bien », hôtel, île, dû, ÿ, Ÿ. ÀÂÆÇÉÈÊËÎÏÔÙÛÜ"},
    {"Russian",
     "Счёт: Съешь же ещё этих мягких французских булок, да выпей чаю! АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ № 100 "
     "₽"},
    {"German", "Punkte: Größe, Straße, Übung, Äpfel, Öl, schön, müde, für, über. „Los geht’s!“ ÄÖÜẞ"},
}};

}  // namespace

std::string_view LanguageSamples::text(int languageIndex) {
  // Checked while still signed, since a negative index cast to size_t would become a huge one.
  if (languageIndex < 0 || languageIndex >= kCount) return {};
  return kSamples[static_cast<size_t>(languageIndex)].text;
}

std::string_view LanguageSamples::name(int languageIndex) {
  if (languageIndex < 0 || languageIndex >= kCount) return {};
  return kSamples[static_cast<size_t>(languageIndex)].name;
}

}  // namespace marevo
