/*
 * Turns a missing link of the names index into an exception whose text names the behaviour, the
 * link and the builder to use.
 */
#include "game/match/Scripts.h"

#include <stdexcept>
#include <string>

namespace game
{

void MissingLink(std::string_view user, std::string_view link)
{
    throw std::logic_error(std::string(user) + " needs the level's " + std::string(link) +
                           "; build the level with game::BuildLevel, whose WireLevel hands every behaviour "
                           "the scene's names index (Scripts) filled");
}

} // namespace game
