#pragma once
// The C form for headers that serve their files: each source gzipped where
// that pays, and a lookup table after the arrays.

#include "core/header/c_form.h"
#include "core/header/header_plan.h"
#include "core/header/index_table.h"

#include <memory>
#include <string>
#include <vector>

namespace core {

class ServingForm final : public HeaderForm {
public:
    // Spells the arrays through `inner`; gzips as `plan.options` asks and
    // writes the table of core/index_table.h under the plan's index names.
    // `plan` outlives the form.
    ServingForm(std::unique_ptr<CForm> inner, const HeaderPlan& plan);

    bool BeginHeader(HeaderOutput& out) override;
    bool BeginSource(HeaderOutput& out, std::size_t source, std::uint64_t length) override;
    bool Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource) override;
    bool EndSource(HeaderOutput& out) override;
    // Writes the table, then ends the header through `inner`.
    bool EndHeader(HeaderOutput& out) override;

private:
    bool Pass(HeaderOutput& out, const std::string& bytes);

    std::unique_ptr<CForm> inner_;
    const HeaderPlan& plan_;
    std::vector<IndexEntry> entries_;
    std::size_t source_ = 0;  // being written
    std::string bytes_;       // its bytes so far, when it may be gzipped (compression takes the whole file)
};

}  // namespace core
