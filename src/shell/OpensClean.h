#pragma once

#include <vector>

#include "platform/Component.h"

namespace brivell {

class InputField;
class TextLabel;

// A screen that opens as new (the save transfer): the text pasted into it last time and the
// reason that text was refused are gone when it is opened again.
class OpensClean : public ComponentOf<OpensClean> {
public:
    std::vector<InputField*> fields;
    std::vector<TextLabel*> labels;

    void Open();
};

}  // namespace brivell
