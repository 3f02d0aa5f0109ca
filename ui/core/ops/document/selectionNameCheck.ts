import type { Document } from '../../document/document';

/** The trimmed name of a saved selection, or the message that refuses it; a renamed one may keep its own. */
export function selectionNameCheck(document: Document, value: unknown, ownId?: string): { name: string } | string {
  const name = typeof value === 'string' ? value.trim() : '';
  if (name === '') return 'selection name must not be empty';
  if ((document.selections ?? []).some((selection) => selection.id !== ownId && selection.name === name)) {
    return `duplicate selection name: ${name}`;
  }
  return { name };
}
