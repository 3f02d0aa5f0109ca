#include "usage_text.hpp"

namespace ulo::batch {

// Printed verbatim by --help and after a refused command line; it ends with a line break.
const std::string_view usage_text = R"USAGE(Ulo Editor batch mode

  uloeditor -b <file.ulo>... [--recipe <name>]... [--out <dir>] [--list]
  uloeditor -b <file.ulo>... --kind png|gif|sequence|spritesheet|psd [--tag <name>]
             [--split tags|layers] [--scale 1|2|4|8] [--template <pattern>]
             [--dir <subfolder>] [--no-json] [--out <dir>]

  Without --recipe / --kind every recipe saved in the document runs.
  --recipe    run the named saved recipe (repeatable)
  --kind      run an ad-hoc recipe instead of a saved one
              (psd: the whole document as a frame animation; each part is exploded
              into a folder or baked as chosen in the app's PSD export dialog)
  --template  file-name pattern without extension; tokens {title} {tag} {layer} {frame} {frame0}
  --dir       output subfolder (relative); --out an absolute output root (default: next to each .ulo)
  --list      print each document's saved recipes, tags and layers as JSON and exit
)USAGE";

} // namespace ulo::batch
