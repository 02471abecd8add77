#include "browser/form.h"

#include "browser/document.h"
#include "browser/instance.h"

namespace tickwin::browser {

Element* Form::element() const {
    return &m_document->m_elements[size_t(m_element)];
}

bool Form::submit() {
    Instance* instance = m_document->instance();
    return instance && instance->submitForm(m_index);
}

} // namespace tickwin::browser
