#include "app/Report.h"

namespace app {

std::string plainText(const std::string& rich) {
    std::string out;
    for (size_t i = 0; i < rich.size(); ++i) {
        if (rich[i] == '<') {
            size_t close = rich.find('>', i);
            std::string tag = close == std::string::npos ? "" : rich.substr(i + 1, close - i - 1);
            bool known = tag == "b" || tag == "/b" || tag.rfind("color=", 0) == 0 || tag == "/color";
            if (known) {
                i = close;
                continue;
            }
        }
        out += rich[i];
    }
    return out;
}

void printFeedLine(FILE* out, const nlohmann::json& e) {
    std::string killer = plainText(e.value("killer", std::string()));
    std::string victim = plainText(e.value("victim", std::string()));
    std::fprintf(out, "%8.1fs  %-32s x  %s\n", e.value("t", 0.0), killer.c_str(), victim.c_str());
    std::fflush(out);
}

static const char* sideName(int side) { return side == 1 ? "RU" : "US"; }

void printResults(FILE* out, const nlohmann::json& e) {
    std::fprintf(out, "\n%-28s %-4s %6s %6s\n", "name", "side", "kills", "deaths");
    for (int side : {0, 1}) {
        for (const auto& row : e.value("rows", nlohmann::json::array())) {
            if (row.value("side", 0) != side) continue;
            std::fprintf(out, "%-28s %-4s %6d %6d\n", plainText(row.value("name", std::string())).c_str(), sideName(side),
                         row.value("kills", 0), row.value("deaths", 0));
        }
    }
    std::fprintf(out, "\n");
    for (const auto& t : e.value("totals", nlohmann::json::array()))
        std::fprintf(out, "%-4s total %5d  (kills %d + flag bonus %d)\n", sideName(t.value("side", 0)), t.value("total", 0),
                     t.value("kills", 0), t.value("flagBonus", 0));
    int winner = e.value("winner", -1);
    std::fprintf(out, "winner: %s\n", winner < 0 ? "none (draw)" : sideName(winner));
    std::fflush(out);
}

} // namespace app
