#pragma once
// Internal: one linked GLSL program built from the shared-subset sources of shader_library.h.

#include <string>
#include <string_view>

namespace platform::detail {

class GpuProgram {
public:
    GpuProgram() = default;
    ~GpuProgram();
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    // Compiles and links for the current context (ES or desktop); false with the compiler's log.
    bool Build(std::string_view aName, const char* aVertex, const char* aFragment, std::string* aError);
    unsigned id() const { return _id; }
    // -1 when the program has no such active uniform.
    int Uniform(const char* aName) const;
    void Use() const;

private:
    unsigned _id = 0;
    unsigned _generation = 0;
};

}  // namespace platform::detail
