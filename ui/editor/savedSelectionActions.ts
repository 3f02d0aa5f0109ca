import { encodeMaskRle } from '../core/document/maskRle';
import { maskSelection } from '../core/document/pixelSelections';
import { combineSelection, type SelectionMode, type SelectionSet } from '../core/document/selectionSet';
import { defaultRecordName } from './defaultRecordName';
import type { EditingContext } from './editingContext';

/**
 * Named selections kept in the document: saving the live selection's mask, loading one back into
 * the selection by a selection mode, renaming and deleting.
 */
export class SavedSelectionActions {
  constructor(
    private readonly context: EditingContext,
    private readonly setSelection: (selection: SelectionSet | null) => void,
  ) {}

  /**
   * Saves the selected pixels inside the canvas under the trimmed name, or the next free
   * "selection-{n}" when the name is missing or blank; the new id, or null without selected pixels
   * or when refused.
   */
  saveSelection(name?: string): string | null {
    const view = this.context.selectionMask();
    if (!view) return null;
    const trimmed = name?.trim() ?? '';
    const taken = (this.context.document.selections ?? []).map((selection) => selection.name);
    const chosen = trimmed === '' ? defaultRecordName('selection', taken) : trimmed;
    const result = this.context.runOp({ op: 'saveSelection', name: chosen, mask: { rle: encodeMaskRle(view.mask) } });
    return result.ok && typeof result.selectionId === 'string' ? result.selectionId : null;
  }

  /** Combines a saved selection into the live one; nothing when it is missing, empty or of another canvas size. */
  loadSelection(selectionId: string, mode: SelectionMode = 'new'): void {
    const { document } = this.context;
    const saved = (document.selections ?? []).find((selection) => selection.id === selectionId);
    if (!saved || saved.mask.length !== document.width * document.height) return;
    const loaded = maskSelection(saved.mask, document.width, document.height);
    if (loaded.size === 0) return;
    this.setSelection(combineSelection(this.context.state.selection, loaded, mode));
  }

  /** The op's error text, or null. */
  renameSavedSelection(selectionId: string, name: string): string | null {
    const result = this.context.runOp({ op: 'renameSelection', selectionId, name });
    return result.ok ? null : result.error;
  }

  deleteSavedSelection(selectionId: string): void {
    this.context.runOp({ op: 'deleteSelection', selectionId });
  }
}

/** The saved-selection actions as the editor offers them. */
export const savedSelectionMembers = [
  'saveSelection',
  'loadSelection',
  'renameSavedSelection',
  'deleteSavedSelection',
] as const satisfies readonly (keyof SavedSelectionActions)[];
