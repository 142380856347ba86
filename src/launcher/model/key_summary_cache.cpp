/*
 * Keeps one drawn key summary per row index. A summary is rebuilt only when the value's write
 * stamp, the shown text, the width limit, the font or the font size differs from the stored entry.
 */
#include "launcher/model/key_summary_cache.h"

namespace vyr::launcher {

const std::string& KeySummaryCache::Get(size_t row_index, const Inputs& in,
                                        const std::function<std::string(std::string_view)>& make) {
  // An unlocked row shows its current value itself: the stamp of that write stands for it.
  const std::string& current = in.value.current();
  // Identity, not content: only a view into the current value's own buffer counts. For such rows
  // the stamp check replaces a full text comparison.
  const bool shows_current = in.shown.data() == current.data() && in.shown.size() == current.size();
  Entry& entry = entries_[row_index];
  if (entry.made && entry.current_stamp == in.value.current_stamp() &&
      entry.shows_current == shows_current && (shows_current || entry.shown == in.shown) &&
      entry.limit == in.limit && entry.font == in.font && entry.font_size == in.font_size) {
    return entry.summary;
  }
  entry.made = true;
  entry.current_stamp = in.value.current_stamp();
  entry.shows_current = shows_current;
  entry.shown = shows_current ? std::string() : std::string(in.shown);
  entry.limit = in.limit;
  entry.font = in.font;
  entry.font_size = in.font_size;
  // `make` gets the same view the entry was keyed on. Map entries keep their address, so the
  // returned reference lasts until this row is rebuilt.
  entry.summary = make(in.shown);
  return entry.summary;
}

}  // namespace vyr::launcher
