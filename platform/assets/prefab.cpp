/*
 * Reads name and validity from the compiled document; with no document or no root, the name is
 * empty and the prefab invalid.
 */
#include "platform/assets/prefab.h"

#include "platform/assets/document.h"

namespace platform {

Prefab::Prefab() = default;
Prefab::~Prefab() = default;

const std::string& Prefab::name() const {
    static const std::string empty;
    if (!_document || _document->roots.empty()) return empty;
    return _document->nodes[static_cast<size_t>(_document->roots.front())].name;
}

bool Prefab::IsValid() const {
    return _document && !_document->roots.empty();
}

}  // namespace platform
