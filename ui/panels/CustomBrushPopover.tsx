import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { createPortal } from 'react-dom';
import type { CustomBrush } from '../editor/brushPreferences';
import { useUiText } from '../editor/uiLanguage';
import { useOutsidePress } from '../chrome/useOutsidePress';
import { BrushThumbnail } from './BrushThumbnail';
import styles from './CustomBrushPopover.module.css';
import { ChoiceGroup } from './optionControls';
import type { ToolOptionsSource } from './toolOptionsSource';

/** Custom brushes in and out as PNG pictures, through the window's file dialogs. */
export interface BrushFiles {
  onImport: () => void;
  onExport: (brush: CustomBrush) => void;
}

export interface CustomBrushPopoverProps {
  editor: ToolOptionsSource;
  /** The button that opened it: the popover hangs below it, and a press on it is not a press outside. */
  anchorRef: RefObject<HTMLButtonElement | null>;
  onClose: () => void;
  files?: BrushFiles;
}

/**
 * The pen's custom-brush library: how a chosen brush paints, the brushes to pick from, and the
 * chosen brush's name and removal. It closes on a press outside, Escape, and when the window
 * loses focus or changes size.
 */
export function CustomBrushPopover({ editor, anchorRef, onClose, files }: CustomBrushPopoverProps) {
  const text = useUiText();
  const panelRef = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const [renaming, setRenaming] = useState(false);
  const latestClose = useRef(onClose);
  useEffect(() => {
    latestClose.current = onClose;
  });

  useLayoutEffect(() => {
    const rect = anchorRef.current?.getBoundingClientRect();
    if (rect) setPlace({ left: rect.left, top: rect.bottom + 6 });
  }, [anchorRef]);

  useOutsidePress([panelRef, anchorRef], () => latestClose.current());
  useEffect(() => {
    const close = () => latestClose.current();
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || renaming) return;
      event.stopPropagation();
      close();
    };
    window.addEventListener('keydown', onKey, true);
    window.addEventListener('blur', close);
    window.addEventListener('resize', close);
    return () => {
      window.removeEventListener('keydown', onKey, true);
      window.removeEventListener('blur', close);
      window.removeEventListener('resize', close);
    };
  }, [anchorRef, renaming]);

  const pen = editor.brushes.pen;
  const chosen = pen.kind === 'custom' ? editor.customBrushes.find((brush) => brush.id === pen.brushId) : undefined;

  return createPortal(
    <div
      ref={panelRef}
      role="dialog"
      aria-label={text['tool.brush.libraryAria']}
      className={styles.popover}
      style={place ?? { visibility: 'hidden' }}
      data-commit-shield=""
    >
      {pen.kind === 'custom' && (
        <ChoiceGroup
          ariaLabel={text['tool.brush.modeAria']}
          chosen={pen.mode}
          onChoose={(mode) => editor.setToolBrush('pen', { mode })}
          choices={[
            { value: 'colors' as const, label: text['tool.brush.modeColors'], title: text['tool.brush.modeColorsTitle'] },
            { value: 'mask' as const, label: text['tool.brush.modeMask'], title: text['tool.brush.modeMaskTitle'] },
          ]}
        />
      )}
      {editor.customBrushes.length === 0 ? (
        <p className={styles.empty}>{text['tool.brush.customEmpty']}</p>
      ) : (
        <div className={styles.library}>
          {editor.customBrushes.map((brush) => (
            <button
              key={brush.id}
              type="button"
              className={styles.cell}
              data-active={brush.id === chosen?.id}
              title={`${brush.name} (${brush.w}×${brush.h})`}
              aria-label={`${brush.name} (${brush.w}×${brush.h})`}
              onClick={() => {
                editor.setToolBrush('pen', { kind: 'custom', brushId: brush.id });
                onClose();
              }}
            >
              <BrushThumbnail brush={brush} box={22} />
            </button>
          ))}
        </div>
      )}
      {(chosen || files) && (
        <div className={styles.footer}>
          {!chosen ? null : renaming ? (
            <input
              className={styles.nameField}
              defaultValue={chosen.name}
              aria-label={text['tool.brush.rename']}
              autoFocus
              onFocus={(event) => event.currentTarget.select()}
              onBlur={(event) => {
                editor.renameCustomBrush(chosen.id, event.currentTarget.value);
                setRenaming(false);
              }}
              onKeyDown={(event) => {
                if (event.key === 'Enter') event.currentTarget.blur();
                if (event.key === 'Escape') {
                  event.stopPropagation();
                  setRenaming(false);
                }
              }}
            />
          ) : (
            <button type="button" className={styles.name} title={text['tool.brush.rename']} onClick={() => setRenaming(true)}>
              {chosen.name}
            </button>
          )}
          <span className={styles.spacer} />
          {files && (
            <button type="button" className={styles.action} onClick={files.onImport}>
              {text['tool.brush.importPng']}
            </button>
          )}
          {chosen && files && (
            <button type="button" className={styles.action} onClick={() => files.onExport(chosen)}>
              {text['tool.brush.exportPng']}
            </button>
          )}
          {chosen && (
            <button type="button" className={styles.action} onClick={() => editor.deleteCustomBrush(chosen.id)}>
              {text['tool.brush.delete']}
            </button>
          )}
        </div>
      )}
    </div>,
    document.body,
  );
}
