/*
 * Looks up a run's columns by name and checks a new column's name against them.
 */
#include "analysis/series.h"

namespace tarvik::analysis {

std::optional<std::size_t> Run::Find(std::string_view name) const {
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (columns[c].quantity.name == name) return c;
  return std::nullopt;
}

std::string ColumnNameProblem(const Run& run, std::string_view name) {
  // A name of spaces only counts as none; the x column's name is checked too, so "t" is taken in a
  // recorder's run.
  if (name.find_first_not_of(' ') == std::string_view::npos)
    return "Die neue Spalte braucht einen Namen.";
  if (name == run.x.quantity.name || run.Find(name))
    return "Es gibt schon eine Spalte „" + std::string(name) + "“.";
  return {};
}

}  // namespace tarvik::analysis
