import { ChevronDown } from 'lucide-react';
import { useRef, useState } from 'react';
import { useContextMenu, type ContextMenuItem } from '../chrome/contextMenu';
import { maxVariantNameLength } from '../core/ops/palette/checkVariantName';
import type { EditorApi } from '../editor/editorApi';
import { useUiText } from '../editor/uiLanguage';
import { AlertDialog } from './AlertDialog';
import { InlineNameField } from './InlineNameField';
import { VariantShiftPopover } from './VariantShiftPopover';
import styles from './VariantPicker.module.css';

/** A palette holds at most this many variants. */
export const maxVariants = 16;

type VariantEditor = Pick<
  EditorApi,
  | 'variants'
  | 'activeVariantId'
  | 'addVariant'
  | 'renameVariant'
  | 'deleteVariant'
  | 'setActiveVariant'
  | 'shiftVariantColors'
  | 'cancelVariantShift'
>;

export interface VariantPickerProps {
  editor: VariantEditor;
  /** The palette's opaque colours (its length less the transparent slot). */
  opaqueColors: number;
  /** The selected slots, which the colour shift can be limited to. */
  selection: readonly number[];
  show: (message: string, error?: boolean) => void;
  report: (error: string | null) => void;
}

/**
 * The palette head's variant picker: the active variant (or the base colours) with how many colours
 * it changes, and its menu to switch, duplicate, rename, shift the colours of and delete variants.
 * A variant only recolours: switching never moves a pixel.
 */
export function VariantPicker({ editor, opaqueColors, selection, show, report }: VariantPickerProps) {
  const text = useUiText();
  const openMenu = useContextMenu();
  const [renaming, setRenaming] = useState<string | null>(null);
  const [justDuplicated, setJustDuplicated] = useState<string | null>(null);
  const [shifting, setShifting] = useState<string | null>(null);
  const [deleting, setDeleting] = useState<string | null>(null);
  const firstSwitchShown = useRef(false);
  const buttonRef = useRef<HTMLButtonElement>(null);

  const variant = editor.variants.find((row) => row.id === editor.activeVariantId) ?? null;
  const variantOf = (id: string | null) => editor.variants.find((row) => row.id === id) ?? null;

  const noteFirstSwitch = () => {
    if (firstSwitchShown.current) return;
    firstSwitchShown.current = true;
    show(text['palette.variantFirstSwitch']);
  };

  const duplicate = () => {
    const id = editor.addVariant();
    if (id === null) {
      show(text['palette.variantLimit'], true);
      return;
    }
    setJustDuplicated(id);
    setRenaming(id);
    noteFirstSwitch();
  };

  const openVariantMenu = () => {
    const button = buttonRef.current;
    if (!button) return;
    const box = button.getBoundingClientRect();
    const items: ContextMenuItem[] = [
      { kind: 'label', label: text['palette.variantsAria'] },
      { label: text['palette.variantBase'], checked: variant === null, onSelect: () => editor.setActiveVariant(null) },
      ...editor.variants.map(
        (row): ContextMenuItem => ({
          label: row.name,
          checked: row.id === variant?.id,
          kbd: text['palette.variantChanged'](row.overrides),
          onSelect: () => {
            editor.setActiveVariant(row.id);
            noteFirstSwitch();
          },
        }),
      ),
      { kind: 'separator' },
      {
        label: text['palette.variantDuplicate'](variant?.name ?? text['palette.variantBase']),
        disabled: editor.variants.length >= maxVariants,
        onSelect: duplicate,
      },
    ];
    if (variant) {
      items.push(
        { label: text['palette.variantRenameMenu'], onSelect: () => setRenaming(variant.id) },
        { label: text['palette.shiftOpen'], onSelect: () => setShifting(variant.id) },
        { label: text['palette.variantDeleteMenu'], danger: true, onSelect: () => setDeleting(variant.id) },
      );
    }
    // A press on this button while the menu is open only closes the menu (it reaches nothing else).
    openMenu({ clientX: box.left, clientY: box.bottom + 4, preventDefault: () => {}, stopPropagation: () => {} }, items);
  };

  const renamed = variantOf(renaming);
  const shifted = variantOf(shifting);
  const deleted = variantOf(deleting);

  return (
    <>
      {renamed ? (
        <span className={styles.field}>
          <InlineNameField
            initial={renamed.name}
            ariaLabel={text['palette.variantRename']}
            maxLength={maxVariantNameLength}
            onCommit={(name) => report(editor.renameVariant(renamed.id, name))}
            onEnd={(byEnter) => {
              setRenaming(null);
              if (byEnter && justDuplicated === renamed.id) setShifting(renamed.id);
              setJustDuplicated(null);
            }}
          />
        </span>
      ) : (
        <button
          ref={buttonRef}
          type="button"
          className={styles.picker}
          data-variant-picker=""
          aria-haspopup="menu"
          title={variant ? text['palette.variantChipHint'](variant.name, variant.overrides) : text['palette.variantBaseHint']}
          onClick={openVariantMenu}
        >
          <span className={styles.name}>{variant?.name ?? text['palette.variantBase']}</span>
          {variant && (
            <span className={styles.count} title={text['palette.variantOverridesHint']}>
              {variant.overrides}/{opaqueColors}
            </span>
          )}
          <ChevronDown size={12} aria-hidden="true" />
        </button>
      )}
      {shifted && (
        <VariantShiftPopover
          variantName={shifted.name}
          selection={selection}
          totalColors={opaqueColors}
          onShift={(target, dh, ds, dl, live) => {
            const error = editor.shiftVariantColors(shifted.id, target, dh, ds, dl, live);
            if (error !== null) show(error, true);
          }}
          onCancel={() => editor.cancelVariantShift()}
          onClose={() => setShifting(null)}
        />
      )}
      {deleted && (
        <AlertDialog
          title={text['palette.variantDeleteTitle'](deleted.name)}
          onDismiss={() => setDeleting(null)}
          actions={[
            {
              label: text['common.delete'],
              kind: 'danger',
              onClick: () => {
                report(editor.deleteVariant(deleted.id));
                setDeleting(null);
              },
            },
            { label: text['dialog.common.cancel'], kind: 'plain', autoFocus: true, onClick: () => setDeleting(null) },
          ]}
        >
          <p>{text['palette.variantDeleteBody'](deleted.overrides)}</p>
        </AlertDialog>
      )}
    </>
  );
}
