/*
 * Sends one command to the card and stores its answer in both response and LastResponse, even when
 * the command fails, with a null answer becoming an empty text.
 */
#include "data/GetData.h"

#include "card/CardFunc.h"

bool GetData(CardData& data, const std::string& command, std::string& response) {
    const char* answer = nullptr;
    const bool ok = CardCommand(command.c_str(), &answer) == 0;
    response = answer != nullptr ? answer : "";
    data.LastResponse = response;
    return ok;
}
