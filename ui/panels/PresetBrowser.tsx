import { useEffect, useRef, useState, type RefObject } from 'react';
import { Button } from '../chrome/Button';
import { useUiText } from '../editor/uiLanguage';
import { ColorStrip } from './ColorStrip';
import styles from './PalettePopover.module.css';
import { palettePresets, type PalettePreset } from './palettePresets';
import { useAnchoredPopover } from './useAnchoredPopover';

export interface PresetBrowserProps {
  selectedId: string;
  anchorRef: RefObject<HTMLElement | null>;
  onSelect: (id: string) => void;
  onImport: () => void;
  onClose: () => void;
}

const groups = [
  ['basic', 'palette.presetGroupBasic'],
  ['hardware', 'palette.presetGroupHardware'],
  ['community', 'palette.presetGroupCommunity'],
] as const;

/** The presets in group order, as the browser lists them. */
const orderedPresets: readonly PalettePreset[] = groups.flatMap(([group]) =>
  palettePresets.filter((preset) => (preset.group ?? 'basic') === group),
);

/**
 * The built-in palettes by group, each with its colours; hovering previews
 * one in the footer, a click chooses it, and Import takes the chosen one.
 */
export function PresetBrowser({ selectedId, anchorRef, onSelect, onImport, onClose }: PresetBrowserProps) {
  const text = useUiText();
  const { ref, style } = useAnchoredPopover(anchorRef, onClose);
  const [previewId, setPreviewId] = useState(selectedId);
  const rows = useRef(new Map<string, HTMLButtonElement>());
  const preview = orderedPresets.find((preset) => preset.id === previewId) ?? orderedPresets[0];

  useEffect(() => {
    rows.current.get(selectedId)?.scrollIntoView?.({ block: 'nearest' });
    // Only when the browser opens.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const step = (by: number) => {
    const at = orderedPresets.findIndex((preset) => preset.id === previewId);
    const next = orderedPresets[Math.min(Math.max(at + by, 0), orderedPresets.length - 1)];
    setPreviewId(next.id);
    rows.current.get(next.id)?.focus();
  };

  return (
    <div
      ref={ref}
      style={style}
      className={styles.presetBrowser}
      role="dialog"
      aria-label={text['palette.presetAria']}
      onKeyDown={(event) => {
        if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
          event.preventDefault();
          step(event.key === 'ArrowDown' ? 1 : -1);
        }
      }}
    >
      <div className={styles.presetList}>
        {groups.map(([group, label]) => {
          const members = orderedPresets.filter((preset) => (preset.group ?? 'basic') === group);
          if (members.length === 0) return null;
          return (
            <div key={group} role="group" aria-label={text[label]}>
              <div className={styles.groupLabel}>{text[label]}</div>
              {members.map((preset) => (
                <button
                  key={preset.id}
                  type="button"
                  ref={(element) => {
                    if (element) rows.current.set(preset.id, element);
                    else rows.current.delete(preset.id);
                  }}
                  className={styles.presetRow}
                  aria-selected={preset.id === selectedId}
                  data-preset-id={preset.id}
                  onPointerEnter={() => setPreviewId(preset.id)}
                  onFocus={() => setPreviewId(preset.id)}
                  onClick={() => onSelect(preset.id)}
                >
                  <span className={styles.presetName}>{preset.name}</span>
                  <span className={styles.presetCount}>{preset.colors.length}</span>
                  <ColorStrip colors={preset.colors} />
                </button>
              ))}
            </div>
          );
        })}
      </div>
      <div className={styles.presetFooter}>
        <ColorStrip colors={preview.colors} />
        <div>{text['palette.presetOption'](preview.name, preview.colors.length)}</div>
        {preview.source && (
          <div className={styles.credit}>
            {preview.author ? text['palette.presetCredit'](preview.author) : text['palette.presetCreditNone']}
          </div>
        )}
        <div className={styles.actions}>
          <Button size="sm" variant="secondary" onClick={onClose}>
            {text['dialog.common.cancel']}
          </Button>
          <Button size="sm" variant="ai" onClick={onImport}>
            {text['palette.import']}
          </Button>
        </div>
      </div>
    </div>
  );
}
