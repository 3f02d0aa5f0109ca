import { fieldsOf, isRecord } from '../core/raster/uncheckedFields';

/** One model the Codex app server offers, as the model menu shows it. */
export interface CodexModelInfo {
  readonly id: string;
  readonly displayName: string;
  readonly description: string;
  readonly isDefault: boolean;
  readonly defaultReasoningEffort: string | null;
  readonly efforts: readonly string[];
}

/** The model an entry of a model-list page describes, or null for hidden models and entries without an id. */
export function codexModelInfoFrom(entry: unknown): CodexModelInfo | null {
  if (!isRecord(entry) || entry.hidden === true || typeof entry.id !== 'string') return null;
  const supported = Array.isArray(entry.supportedReasoningEfforts) ? entry.supportedReasoningEfforts : [];
  return {
    id: entry.id,
    displayName: typeof entry.displayName === 'string' ? entry.displayName : entry.id,
    description: typeof entry.description === 'string' ? entry.description : '',
    isDefault: entry.isDefault === true,
    defaultReasoningEffort: typeof entry.defaultReasoningEffort === 'string' ? entry.defaultReasoningEffort : null,
    efforts: supported
      .map((option) => fieldsOf(option).reasoningEffort)
      .filter((effort): effort is string => typeof effort === 'string'),
  };
}

/** The name to show for a model id: the server's display name when the model is listed, else the id. */
export function codexModelDisplayName(models: readonly CodexModelInfo[] | null, id: string | null): string | null {
  if (id === null) return null;
  return models?.find((model) => model.id === id)?.displayName ?? id;
}
