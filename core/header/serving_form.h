#pragma once
// The C form for headers that serve their files: each source gzipped where
// that pays, and a lookup table after the arrays.

#include "core/header/c_form.h"
#include "core/header/index_table.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core {

class ServingForm final : public HeaderForm {
public:
    struct Options {
        // gzip each source that shrinks by at least this many percent (0..100).
        std::optional<int> gzipMinSaving;
        // Write the table of core/index_table.h under this C identifier.
        std::optional<std::string> indexName;
    };

    // Spells the arrays through `inner`.
    ServingForm(std::unique_ptr<CForm> inner, Options options);

    bool BeginHeader(HeaderOutput& out) override;
    bool BeginSource(HeaderOutput& out, const std::string& stored, std::uint64_t length) override;
    bool Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource) override;
    bool EndSource(HeaderOutput& out) override;
    // Writes the table, then ends the header through `inner`.
    bool EndHeader(HeaderOutput& out) override;

    // The inner form's Declarations (Storage::source), with the table's.
    std::string Declarations() const;

private:
    bool Pass(HeaderOutput& out, const std::string& bytes);

    std::unique_ptr<CForm> inner_;
    Options options_;
    std::vector<IndexEntry> entries_;
    std::string stored_;  // of the source being written
    std::string bytes_;   // its bytes so far, when it may be gzipped (compression takes the whole file)
};

}  // namespace core
