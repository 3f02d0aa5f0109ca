/*
 * Builds the JSON form of a batch command line key by key; ordered_json keeps insertion order, so
 * moving an assignment here changes the output.
 */
#include "batch_args.hpp"

namespace ulo::batch {
namespace {

template <class T> nlohmann::ordered_json or_null(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

} // namespace

nlohmann::ordered_json to_json(const BatchArgs& args) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["files"] = args.files;
    out["recipes"] = args.recipes;
    out["kind"] = or_null(args.kind);
    out["tag"] = or_null(args.tag);
    out["split"] = or_null(args.split);
    out["scale"] = or_null(args.scale);
    // `template` is a C++ keyword, so the field carries an underscore that the key does not.
    out["template"] = or_null(args.template_);
    out["dir"] = or_null(args.dir);
    out["json"] = args.json;
    out["out"] = or_null(args.out);
    out["list"] = args.list;
    return out;
}

} // namespace ulo::batch
