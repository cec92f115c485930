// nelvora_databuild --sources ROOT --out DATA_DIR [--force] [--only NAME] [--strict]
//
// Makes the catalogue files (DATA_DIR/DizIvud) and the built-in tables
// (DATA_DIR/tables) from the unpacked public-data packages under ROOT, and
// writes DATA_DIR/NOTICE. A product whose sources and version are unchanged
// and whose outputs all exist is skipped. A product whose source is missing
// or damaged stops with a message naming the file; the others go on, and the
// exit status stays 0 unless --strict is given, so that the program's build
// succeeds with whatever data could be made.
#include "data_product.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

using namespace databuild;
namespace fs = std::filesystem;

namespace {

// What the stamp of a product records: its version and the size and time of
// every source it read and of every earlier output it reads.
std::string Signature(const DataProduct &p, const SourceTree &src, const fs::path &outDir)
{
    std::ostringstream s;
    s << "version " << p.version << "\n";
    auto file = [&](const std::string &name, const fs::path &path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) s << name << " missing\n";
        else s << name << " " << st.st_size << " " << st.st_mtime << "\n";
    };
    for (auto &pkg : p.sources)
        for (auto &f : pkg.files) file(f, src.Path(f));
    for (auto &f : p.inputs) file(f, outDir / f);
    return s.str();
}

std::string ReadAll(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteNotice(const fs::path &out, const std::vector<DataProduct> &products, const std::set<std::string> &built)
{
    std::ostringstream n;
    n << "Nelvora data folder\n"
         "===================\n\n"
         "The catalogue files in DizIvud/ and the built-in tables in tables/ (packed into\n"
         "Nelvora.RSR) are made at set-up by tools/databuild from public data shipped in\n"
         "Debian packages. They carry the licences of their sources, listed here per\n"
         "product; a product marked \"not built\" lacked a source and is absent, and the\n"
         "program runs without it.\n\n";
    for (auto &p : products) {
        n << "[" << p.name << "] " << (built.count(p.name) ? "" : "(not built) ") << "\n  outputs:";
        for (auto &o : p.outputs) n << " " << o;
        n << "\n";
        for (auto &pkg : p.sources) {
            n << "  from " << pkg.package << ", licence " << pkg.licence << ":\n";
            for (auto &f : pkg.files) n << "    /" << f << "\n";
        }
        n << "\n";
    }
    std::string text = n.str();
    WriteFileAtomic(out / "NOTICE", std::vector<UInt8>(text.begin(), text.end()));
}

}  // namespace

int main(int argc, char **argv)
{
    std::string sources, out, only;
    bool force = false, strict = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--sources") && i + 1 < argc) sources = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = argv[++i];
        else if (!std::strcmp(argv[i], "--force")) force = true;
        else if (!std::strcmp(argv[i], "--strict")) strict = true;
        else {
            std::fprintf(stderr,
                         "usage: nelvora_databuild --sources ROOT --out DATA_DIR [--force] [--only NAME] [--strict]\n");
            return 2;
        }
    }
    if (sources.empty() || out.empty()) {
        std::fprintf(stderr, "nelvora_databuild: --sources and --out are required\n");
        return 2;
    }
    const fs::path outDir(out);
    std::error_code ec;
    fs::create_directories(outDir / ".databuild", ec);
    BuildContext ctx{SourceTree(sources), outDir};
    auto products = AllProducts();
    std::set<std::string> built;
    int failures = 0;
    for (auto &p : products) {
        const fs::path stamp = outDir / ".databuild" / (p.name + ".stamp");
        const std::string sig = Signature(p, ctx.Sources(), outDir);
        bool upToDate = !force && fs::exists(stamp) && ReadAll(stamp) == sig;
        for (auto &o : p.outputs)
            if (!fs::exists(outDir / o)) upToDate = false;
        if (upToDate) {
            built.insert(p.name);
            continue;
        }
        if (!only.empty() && only != p.name) {
            if (fs::exists(stamp)) built.insert(p.name);
            continue;
        }
        try {
            for (auto &pkg : p.sources)
                for (auto &f : pkg.files)
                    if (!ctx.Sources().Exists(f))
                        throw BuildError("missing source file " + ctx.Sources().Path(f).string() + " (package " +
                                         pkg.package + ")");
            p.build(ctx);
            WriteFileAtomic(stamp, std::vector<UInt8>(sig.begin(), sig.end()));
            built.insert(p.name);
        } catch (const std::exception &e) {
            ++failures;
            fs::remove(stamp, ec);
            std::fprintf(stderr, "databuild: %s: not built: %s\n", p.name.c_str(), e.what());
        }
    }
    try {
        WriteNotice(outDir, products, built);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "databuild: %s\n", e.what());
        ++failures;
    }
    return strict && failures ? 1 : 0;
}
