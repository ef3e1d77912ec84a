namespace game_server
{
}
