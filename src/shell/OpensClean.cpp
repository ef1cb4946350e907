/*
 * Empties every listed text before the object is shown, so it never appears with old entries.
 */
#include "shell/OpensClean.h"

#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace brivell {

void OpensClean::Open() {
    for (InputField* field : fields)
        field->text.clear();
    for (TextLabel* label : labels)
        label->text.clear();
    object().SetActive(true);
}

}  // namespace brivell
