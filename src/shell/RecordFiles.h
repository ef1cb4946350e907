#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace brivell {

class InputField;
class TextLabel;

// The save transfer's file buttons, where the platform moves saved games as files itself (the
// desktop): the saved game is written to a new file, whose path the player is shown, and the
// newest file is read into the field, where Import checks it whole as pasted text.
class RecordFiles : public ComponentOf<RecordFiles> {
public:
    enum Message { Written, NotWritten, Read, NoFile, TooLarge, MessageCount };

    InputField* field = nullptr;
    TextLabel* message = nullptr;
    // By Message.
    std::vector<std::string> messagesPl;
    std::vector<std::string> messagesEng;

    // Where the platform has no such files, the buttons are not shown.
    void OnStart() override;
    void ToFile();
    void FromFile();

private:
    void Tell(Message which, const std::string& path);
};

}  // namespace brivell
