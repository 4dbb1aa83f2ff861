/*
 * Turns a SimReport into four outputs without changing it: a readable report with Markdown tables,
 * a CSV of samples and events, a tab-separated list of facts, and an SVG chart. Each builds one
 * string; the readable report is put together by section helpers that append to it. All of them
 * draw on the report's milestones, and the report, CSV and chart also on its samples. Both lists
 * are expected in time order: First returns the earliest match by position, world durations are
 * differences between neighbours, and the CSV merges the two lists in one pass.
 */
#include "sim/sim_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "refdata/ref_economy.h"
#include "refdata/tool_mgr.h"

namespace game {
namespace {

std::string Amount(double v) { return ToolMgr::Instance().ACNum(v, false); }

// A null milestone means the moment was not reached and shows as a dash, so the result of First
// can be passed in directly.
std::string Clock(const Milestone* m) { return m != nullptr ? ClockText(m->time) : "-"; }

// CSV cells: the text ones quoted, inner quotes doubled.
std::string Quoted(const std::string& text) {
  // For example, a"b becomes "a""b", and a comma inside the text does not split the cell.
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Works character by character on the source, so the ampersands it writes are not escaped again.
// Text and titles in the chart go through it, as a raw < or & would break the XML.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void FactoryTable(const SimReport& r, std::string& out) {
  // The set drops repeats, from floors or from later runs after a reset, and sorts the rows by
  // factory number.
  std::set<int32_t> factories;
  for (const auto& m : r.milestones)
    if (m.factory > 0) factories.insert(m.factory);
  if (factories.empty()) return;
  out += "\nFloors opened (game time; each factory's first opening only)\n\n";
  out += "| Factory | Kind | World | Opened |";
  for (int p = 2; p <= 10; ++p) out += fmt::format(" Floor {} |", p);
  out += " Complete |\n|---|---|---|---|";
  for (int p = 2; p <= 10; ++p) out += "---|";
  out += "---|\n";
  for (int32_t id : factories) {
    // Floors are numbered ten to a factory, so the first floor of factory 3 is (3 - 1) * 10 + 1 =
    // 21. Its reference row supplies the kind, with a question mark if there is none.
    const RefFloor* first = RefFloor::GetRef((id - 1) * 10 + 1);
    const Milestone* open = r.First(MilestoneKind::Factory, id);
    out += fmt::format("| {} | {} | {} | {} |", id, first != nullptr ? eng::ToString(first->FactoryType) : "?",
                       open != nullptr ? std::to_string(open->world) : "-", Clock(open));
    for (int p = 2; p <= 10; ++p) out += fmt::format(" {} |", Clock(r.First(MilestoneKind::Floor, id, p)));
    out += fmt::format(" {} |\n", Clock(r.First(MilestoneKind::FactoryComplete, id)));
  }
}

void WorldTable(const SimReport& r, std::string& out) {
  std::string rows;
  // Time at which the current world began: 0, then the last world end or reset. Worlds finished at
  // 3600 and 9000 seconds show 1h 00m and 1h 30m in the last column.
  double since = 0;
  for (const auto& m : r.milestones) {
    if (m.kind == MilestoneKind::World)
      rows += fmt::format("| {} | {} | {} |\n", m.text, ClockText(m.time), ClockText(m.time - since));
    // Moved only after the world's row is written, because that row needs the previous start.
    if (m.kind == MilestoneKind::World || m.kind == MilestoneKind::Reset) since = m.time;
    if (m.kind == MilestoneKind::Reset) rows += fmt::format("| {} | {} | |\n", m.text, ClockText(m.time));
  }
  if (rows.empty()) rows = "| (no world completed) | | |\n";
  out += "\nWorlds\n\n| Moment | Game time | In the world |\n|---|---|---|\n" + rows;
}

void IncomeTable(const SimReport& r, std::string& out) {
  if (r.samples.empty()) return;
  // About a dozen rows whatever the length of the run.
  const double span = r.samples.back().time;
  // Takes the first step that cuts the span into at most 14 parts. For 8 hours, 1800 seconds would
  // give 16 parts, so the step becomes 3600 with 8.
  double step = 600;
  for (double s : {600.0, 1800.0, 3600.0, 7200.0, 14400.0, 21600.0})
    if (span / s <= 14) {
      step = s;
      break;
    }
  out += "\nCash and income over time\n\n| Game time | Cash | Income / s | Floors open |\n|---|---|---|---|\n";
  double next = 0;
  for (size_t i = 0; i < r.samples.size(); ++i) {
    const Sample& s = r.samples[i];
    const bool last = i + 1 == r.samples.size();
    // Skips samples until the next row is due. The last sample is still shown if it comes more
    // than 30 seconds after the last row: with a row at 600 and a step of 600, next is 1170, so a
    // final sample at 700 passes 630 and is printed, one at 620 is not.
    if (s.time + 1e-6 < next && !(last && s.time > next - step + 60)) continue;
    out += fmt::format("| {} | {} | {} | {} |\n", ClockText(s.time), Amount(s.cash), Amount(s.income), s.floors);
    // The 30 seconds of slack let a sample that falls slightly early still fill its row, rather
    // than leaving it to the following sample.
    next = s.time + step - 30;
  }
}

// The moments the balance is judged by, first.
void KeyMoments(const SimReport& r, std::string& out) {
  // The first opening of any factory other than number 1, whichever it is; First cannot express
  // "not this one", hence the loop.
  const Milestone* second = nullptr;
  for (const auto& m : r.milestones)
    if (m.kind == MilestoneKind::Factory && m.factory != 1) {
      second = &m;
      break;
    }
  out += "\nKey moments\n\n";
  out += fmt::format("- floor 2 opened: {}\n", Clock(r.First(MilestoneKind::Floor, 1, 2)));
  out += fmt::format("- second factory opened: {}\n", Clock(second));
  // World 100 is the first world; the zeros leave factory and floor open.
  out += fmt::format("- first world complete: {}\n", Clock(r.First(MilestoneKind::World, 0, 0, 100)));
  out += fmt::format("- longest wait with nothing affordable in the first world: {}\n",
                     ClockText(r.longestWaitFirstWorld.seconds));
}

void GoalsSection(const SimReport& r, std::string& out) {
  out += "\nGoals, farm and diamonds (no advertisement watched)\n\n";
  out += fmt::format("- missions collected: {} ({} diamonds); sign-in days: {} ({} diamonds)\n", r.missions,
                     Amount(r.missionDiamonds), r.signIns, Amount(r.signDiamonds));
  out += fmt::format("- gift tips taken: {} ({} cash)\n", r.tips, Amount(r.tipCash));
  out += fmt::format("- farm: {} pieces built, {} animal levels; paid {} cash and {} diamonds\n", r.farmPieces,
                     r.farmLevels, Amount(r.farmCash), Amount(r.farmDiamonds));
  std::string buys;
  // Farm pieces and animal levels are not in this map, because GoalsPlayer counts them separately;
  // that is why an empty list reads "nothing besides the farm".
  for (const auto& [name, count] : r.diamondBuys) buys += fmt::format("{}{} x{}", buys.empty() ? "" : ", ", name, count);
  out += fmt::format("- diamonds bought: {}\n", buys.empty() ? "nothing besides the farm" : buys);
  if (r.warpCash > 0) out += fmt::format("- time warps paid: {} cash\n", Amount(r.warpCash));
  out += fmt::format("- diamonds earned: {}; spent: {}; left: {}\n", Amount(r.diamondsEarned),
                     Amount(r.diamondsSpent), Amount(r.diamondsLeft));
}

}  // namespace

// A zero argument matches everything, so First(Floor, 1, 2) finds floor 2 of factory 1 in any
// world. The pointer refers into milestones and is good only while that vector is not changed.
const Milestone* SimReport::First(MilestoneKind kind, int32_t factory, int32_t floor, int32_t world) const {
  for (const auto& m : milestones)
    if (m.kind == kind && (factory == 0 || m.factory == factory) && (floor == 0 || m.floor == floor) &&
        (world == 0 || m.world == world))
      return &m;
  return nullptr;
}

std::string ClockText(double seconds) {
  // The negated test also catches NaN, which would otherwise reach the integer cast.
  if (!(seconds >= 0)) return "-";
  // Rounds to the nearest second before choosing the unit, so 59.6 becomes "1m 00s" and not "60s".
  // From an hour on the seconds are dropped: 3659 reads "1h 00m".
  const auto s = static_cast<int64_t>(seconds + 0.5);
  if (s < 60) return fmt::format("{}s", s);
  if (s < 3600) return fmt::format("{}m {:02}s", s / 60, s % 60);
  return fmt::format("{}h {:02}m", s / 3600, (s % 3600) / 60);
}

std::string FormatReport(const SimReport& r) {
  std::string out;
  // Game seconds per real second, such as 1800 for an hour played in 2 seconds; 0 if no real time
  // was recorded, to avoid dividing by zero.
  const double speed = r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0;
  out += fmt::format("factory-sim: strategy {}, seed {}, {} h of game time in frames of {:.4f} s\n", r.strategy,
                     r.seed, r.hours, r.frameStep);
  out += fmt::format("Played {} of game time ({} frames) in {:.2f} s: {:.0f} game-seconds per wall-second\n",
                     ClockText(r.gameSeconds), r.frames, r.wallSeconds, speed);
  if (r.overflowAt)
    out += fmt::format("STOPPED: {} passed the largest unit of the number notation at {} of game time\n",
                       r.overflowWhat, ClockText(*r.overflowAt));
  KeyMoments(r, out);
  WorldTable(r, out);
  FactoryTable(r, out);
  IncomeTable(r, out);
  out += "\nBought\n\n";
  out += fmt::format("- floor levels: {}; floors unlocked: {}; dig presses: {}\n", r.upgrades, r.unlocks, r.digs);
  std::string research;
  for (const auto& [name, levels] : r.research) research += fmt::format("{}{} x{}", research.empty() ? "" : ", ", name, levels);
  out += fmt::format("- research: {}\n", research.empty() ? "none" : research);
  out += fmt::format("- CEOs hired: {} (levels in all: {}); boosts: {}; achievements collected: {}\n", r.ceoHires,
                     r.ceoLevels, r.boosts, r.achievements);
  out += fmt::format("- cash earned: {}\n", Amount(r.earned));
  // Left out when the goals were not played, as its figures would all be unset.
  if (r.goals) GoalsSection(r, out);
  out += "\nWaiting with nothing affordable\n\n";
  out += fmt::format("- longest: {} (from {})\n", ClockText(r.longestWait.seconds), ClockText(r.longestWait.start));
  out += fmt::format("- longest in the first world: {} (from {})\n", ClockText(r.longestWaitFirstWorld.seconds),
                     ClockText(r.longestWaitFirstWorld.start));
  if (r.visits > 0) {
    // Offline income has two parts, the cash boxes' and the accepted offers. With 250 of 1000
    // earned, the line below reads 25.0%; with nothing earned it reads 0.
    const double offline = r.offlineBoxes + r.offlineOffers;
    out += "\nAway from the game\n\n";
    out += fmt::format("- {} returns; into the cash boxes: {}; welcome-back offers taken: {}\n", r.visits,
                       Amount(r.offlineBoxes), Amount(r.offlineOffers));
    // The boxes' share reaches the cash when collected, so earned counts it.
    out += fmt::format("- offline earnings are {:.1f}% of all cash earned\n",
                       r.earned > 0 ? 100.0 * offline / r.earned : 0.0);
  }
  return out;
}

std::string FormatCsv(const SimReport& r) {
  std::string out = "time_s,cash,income_per_s,floors_open,event\n";
  size_t m = 0;
  // Writes the events up to the given time and leaves m at the first one not yet written, so each
  // event comes out once. Event rows leave the three number columns empty, sample rows the event
  // column.
  auto flushEvents = [&](double upTo) {
    for (; m < r.milestones.size() && r.milestones[m].time <= upTo; ++m)
      out += fmt::format("{:.1f},,,,{}\n", r.milestones[m].time, Quoted(r.milestones[m].text));
  };
  for (const auto& s : r.samples) {
    // Events come before the sample of the same moment, so that row shows the state after them.
    flushEvents(s.time);
    out += fmt::format("{:.1f},{:.6g},{:.6g},{},\n", s.time, s.cash, s.income, s.floors);
  }
  // A bound beyond any game time, to write the events that follow the last sample.
  flushEvents(1e300);
  return out;
}

std::string FormatFacts(const SimReport& r) {
  std::string out = "# factory-sim " + r.strategy + ": products per world and position, then floor unlocks\n";
  for (const auto& [world, counts] : r.products)
    for (const auto& [position, count] : counts) out += fmt::format("products\t{}\t{}\t{}\n", world, position, count);
  for (const auto& m : r.milestones)
    if (m.kind == MilestoneKind::Floor || m.kind == MilestoneKind::Factory)
      out += fmt::format("unlock\t{:.1f}\t{}\t{}\t{}\n", m.time, m.factory, m.floor, (m.factory - 1) * 10 + m.floor);
  return out;
}

std::string FormatSvg(const SimReport& r) {
  const double W = 960, H = 540, left = 70, right = 20, top = 40, bottom = 50;
  const double pw = W - left - right, ph = H - top - bottom;
  // At least one second, since x divides by it.
  const double span = std::max(r.gameSeconds, 1.0);
  // Amounts span hundreds of powers of ten: log scale.
  double lo = 0, hi = 1;
  // Until a usable value is seen, lo and hi hold the default range of 0 to 1; the first value
  // replaces both instead of being compared with them.
  bool any = false;
  for (const auto& s : r.samples)
    for (double v : {s.cash, s.income})
      if (v >= 1 && std::isfinite(v)) {
        const double l = std::log10(v);
        lo = any ? std::min(lo, l) : l;
        hi = any ? std::max(hi, l) : l;
        any = true;
      }
  lo = std::floor(lo);
  // Keeps the range at least one power of ten high, since y divides by it: samples that are all
  // 1000 give lo 3 and hi 4.
  hi = std::max(std::ceil(hi), lo + 1);
  auto x = [&](double t) { return left + pw * t / span; };
  // SVG's y grows downwards, hence the 1 minus. With lo 0 and hi 10, an amount of 1e5 lands
  // halfway, at 40 + 450 * 0.5 = 265. Amounts under 1 use a logarithm of 0, as log10 has no finite
  // value at zero.
  auto y = [&](double v) { return top + ph * (1 - ((v >= 1 ? std::log10(v) : 0) - lo) / (hi - lo)); };
  std::string out = fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
      "font-family=\"sans-serif\" font-size=\"12\">\n"
      "<rect width=\"{0}\" height=\"{1}\" fill=\"#ffffff\"/>\n",
      W, H);
  out += fmt::format("<text x=\"{}\" y=\"22\" font-size=\"15\" font-weight=\"bold\">{}</text>\n", left,
                     XmlEscaped(fmt::format("factory-sim: {} player, {} of game time", r.strategy,
                                            ClockText(r.gameSeconds))));
  // Grid: powers of ten on the left, hours (or minutes) along the bottom.
  const int decades = static_cast<int>(hi - lo);
  // Thins the lines on tall ranges: 35 powers of ten give 35 / 10 = 3 in whole numbers, so every
  // third one is drawn.
  const int every = std::max(1, decades / 10);
  for (int d = 0; d <= decades; d += every) {
    const double yy = top + ph * (1 - static_cast<double>(d) / decades);
    out += fmt::format("<line x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\" stroke=\"#e4e4e4\"/>\n", left, yy,
                       left + pw, yy);
    out += fmt::format("<text x=\"{}\" y=\"{:.1f}\" text-anchor=\"end\">1e{}</text>\n", left - 6, yy + 4,
                       static_cast<int>(lo) + d);
  }
  // Beyond 6 hours the step is a whole number of hours giving about eight parts: 20 hours / 8 =
  // 2.5, rounded up to 3. Up to 6 hours it is half an hour, up to one hour ten minutes.
  const double hourStep = span > 6 * 3600 ? std::ceil(span / 3600 / 8) * 3600 : (span > 3600 ? 1800 : 600);
  for (double t = 0; t <= span + 1; t += hourStep) {
    out += fmt::format("<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"#f0f0f0\"/>\n", x(t), top,
                       top + ph);
    // The last label ends at its line instead of being centred on it, so it does not run past the
    // right edge.
    const char* anchor = t + hourStep > span + 1 && t > 0 ? "end" : "middle";
    out += fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"{}\">{}</text>\n", x(t), top + ph + 18, anchor,
                       ClockText(t));
  }
  out += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">game time</text>\n", left + pw / 2, H - 10);
  // Milestones: factories opened (blue), worlds done and resets (red).
  for (const auto& m : r.milestones) {
    // A reset comes at the last world's end, whose line it shares.
    const bool world = m.kind == MilestoneKind::World;
    if (!world && m.kind != MilestoneKind::Factory) continue;
    const char* colour = world ? "#d03030" : "#4070d0";
    out += fmt::format(
        "<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"{3}\" stroke-dasharray=\"4 3\"/>\n",
        x(m.time), top, top + ph, colour);
    // Factories are named at the top, worlds at the bottom, so a world's
    // end and the next world's first factory (the same moment) both read.
    const std::string label = m.kind == MilestoneKind::Reset ? std::string("reset")
                              : world                        ? fmt::format("W{} done", m.world)
                                                             : fmt::format("F{}", m.factory);
    // The label is turned to read upwards around its own anchor. At the bottom it starts there and
    // runs up; at the top it ends there, so it hangs down into the plot.
    const double ly = world ? top + ph - 4 : top + 4;
    // Sits just left of its line, but at least 10 inside the plot: a factory opened at time 0
    // would get 67 and is moved to 80, clear of the axis.
    const double lx = std::max(x(m.time) - 3, left + 10);
    out += fmt::format("<text x=\"{0:.1f}\" y=\"{1}\" fill=\"{2}\" font-size=\"10\" transform=\"rotate(-90 {0:.1f} {1})\" "
                       "text-anchor=\"{3}\">{4}</text>\n",
                       lx, ly, colour, world ? "start" : "end", XmlEscaped(label));
  }
  // Diamond purchases (shop items, CEOs): short purple ticks on the time axis.
  bool anyDiamonds = false;
  for (const auto& m : r.milestones) {
    if (m.kind != MilestoneKind::Diamonds) continue;
    anyDiamonds = true;
    // The title element lets a viewer show the time and purchase when the pointer rests on the
    // tick, as the ticks carry no label.
    out += fmt::format("<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"#8040b0\" "
                       "stroke-width=\"2\"><title>{3}</title></line>\n",
                       x(m.time), top + ph - 10, top + ph, XmlEscaped(ClockText(m.time) + " " + m.text));
  }
  // Draws one series through all samples, cash or income, on the same logarithmic axis. SVG paints
  // in document order, so the curves lie over the grid and milestone lines written earlier.
  auto line = [&](bool income, const char* colour) {
    std::string points;
    for (const auto& s : r.samples) points += fmt::format("{:.1f},{:.1f} ", x(s.time), y(income ? s.income : s.cash));
    out += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n", colour, points);
  };
  line(false, "#2a9d3a");
  line(true, "#e08a00");
  // The frame has no fill, because it is painted after the curves and would hide them.
  out += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#888888\"/>\n", left,
                     top, pw, ph);
  // The legend in one row above the plot, right of the title.
  const double lx = left + pw - 260, ly = 14;
  out += fmt::format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{2}\" y2=\"{1}\" stroke=\"#2a9d3a\" stroke-width=\"2\"/>"
                     "<text x=\"{3}\" y=\"{4}\">cash</text>\n",
                     lx, ly + 4, lx + 20, lx + 26, ly + 8);
  out += fmt::format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{2}\" y2=\"{1}\" stroke=\"#e08a00\" stroke-width=\"2\"/>"
                     "<text x=\"{3}\" y=\"{4}\">income per second</text>\n",
                     lx + 70, ly + 4, lx + 90, lx + 96, ly + 8);
  out += fmt::format("<text x=\"{}\" y=\"{}\" fill=\"#4070d0\">F: factory opened</text>\n", lx + 70, ly + 22);
  out += fmt::format("<text x=\"{}\" y=\"{}\" fill=\"#d03030\">W: world done</text>\n", lx - 40, ly + 22);
  if (anyDiamonds)
    out += fmt::format("<text x=\"{}\" y=\"{}\" fill=\"#8040b0\">| diamonds spent</text>\n", lx - 150, ly + 22);
  if (r.overflowAt)
    out += fmt::format("<text x=\"{}\" y=\"{}\" fill=\"#d03030\">{}</text>\n", left + 8, top + 16,
                       XmlEscaped(fmt::format("stopped at {}: {} passed the largest unit", ClockText(*r.overflowAt),
                                              r.overflowWhat)));
  out += "</svg>\n";
  return out;
}

}  // namespace game
