import type { TimelapseSnapshot } from '../io/timelapseSnapshot';
import type { UiTextTable } from '../resources/uiTextCatalog';

const minuteMs = 60_000;

/** The time from the first snapshot to the last: rounded minutes, then hours and minutes below two days, then days and hours. */
export function timelapseSpanText(snapshots: readonly TimelapseSnapshot[], text: UiTextTable): string {
  const first = snapshots[0];
  const last = snapshots[snapshots.length - 1];
  const minutes = first && last ? Math.round((last.t - first.t) / minuteMs) : 0;
  if (minutes < 1) return text['timelapse.spanUnderMinute'];
  if (minutes < 60) return text['timelapse.spanMinutes'](minutes);
  if (minutes < 48 * 60) return text['timelapse.spanHours'](Math.floor(minutes / 60), minutes % 60);
  return text['timelapse.spanDays'](Math.floor(minutes / (24 * 60)), Math.floor((minutes % (24 * 60)) / 60));
}

/** About what the snapshots take on disk: a fixed part per line, 11 bytes a colour and 6 a run number. */
export function timelapseSizeBytes(snapshots: readonly TimelapseSnapshot[]): number {
  let bytes = 0;
  for (const snapshot of snapshots) bytes += 40 + 11 * snapshot.palette.length + 6 * snapshot.rle.length;
  return bytes;
}

const mebibyte = 1024 * 1024;

/** Below a mebibyte whole kilobytes (at least 1), from there mebibytes with one decimal. */
export function timelapseSizeText(bytes: number): string {
  if (bytes < mebibyte) return `${Math.max(1, Math.round(bytes / 1024))} KB`;
  return `${(bytes / mebibyte).toFixed(1)} MB`;
}
