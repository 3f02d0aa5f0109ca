import { withShortcut } from '../chrome/shortcutText';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { toolTable, type ToolEntry } from './toolTable';

/** A tool's name as the interface shows it (the options bar, the status bar); its id when it has none. */
export function toolName(text: UiTextTable, toolId: string): string {
  const entry = toolTable.find((candidate) => candidate.id === toolId);
  if (entry) return text[entry.labelKey];
  return toolId === 'transform' ? text['tool.transform'] : toolId;
}

/** A tool's name, and its name with the usage hint when it has one (the tooltip's text). */
export function toolTitle(text: UiTextTable, tool: ToolEntry): string {
  const name = text[tool.labelKey];
  return tool.hintKey ? `${name} — ${text[tool.hintKey]}` : name;
}

/** The accessible name of a tool button: name, key in brackets when bound, then the hint. */
export function toolButtonLabel(text: UiTextTable, tool: ToolEntry, key: string): string {
  const named = withShortcut(text[tool.labelKey], key);
  return tool.hintKey ? `${named} — ${text[tool.hintKey]}` : named;
}

/** The accessible name of a group button: the group, its shown member and every member with its key. */
export function groupButtonLabel(
  text: UiTextTable,
  title: string,
  shown: ToolEntry,
  members: readonly ToolEntry[],
  keyOf: (tool: ToolEntry) => string,
): string {
  const shownName = withShortcut(text[shown.labelKey], keyOf(shown));
  const list = members.map((tool) => `${text[tool.labelKey]} ${keyOf(tool)}`.trim()).join(' / ');
  return `${title}: ${shownName} — ${list}`;
}
