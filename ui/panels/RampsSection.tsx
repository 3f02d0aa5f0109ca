import { useState, type MouseEvent } from 'react';
import { useContextMenu } from '../chrome/contextMenu';
import type { EditorApi } from '../editor/editorApi';
import type { RampRow } from '../editor/editorSnapshot';
import { useUiText } from '../editor/uiLanguage';
import { ColorCycleDialog, cycleGlyphs } from './ColorCycleDialog';
import { InlineNameField } from './InlineNameField';
import styles from './RampsSection.module.css';
import { useRenameRequest } from './useRenameRequest';

type RampEditor = Pick<
  EditorApi,
  'ramps' | 'activeRampId' | 'setActiveRampId' | 'addRamp' | 'renameRamp' | 'deleteRamp' | 'setRampCycle' | 'frames'
>;

export interface RampsSectionProps {
  editor: RampEditor;
  /** The selected slots, in the order they were selected. */
  selection: readonly number[];
  /** The selection became a ramp and is let go. */
  onSelectionUsed: () => void;
  /** Opens the in-between colours for the ends of the selection. */
  onBlend: () => void;
  /** A ramp just made elsewhere whose name opens for editing once it is listed. */
  renameRequest: string | null;
  report: (error: string | null) => void;
}

/**
 * The palette's ramps: ordered runs of slots that feed shading, ramp gradients and iso faces. A click
 * makes a ramp the active one (or lets it go); its menu renames it, sets its colour cycling or
 * deletes it. With two or more slots selected, the head offers a ramp of them or a blend between
 * their ends.
 */
export function RampsSection({ editor, selection, onSelectionUsed, onBlend, renameRequest, report }: RampsSectionProps) {
  const text = useUiText();
  const openMenu = useContextMenu();
  const { ramps } = editor;
  const [renaming, setRenaming] = useRenameRequest(renameRequest, (id) => ramps.some((ramp) => ramp.id === id));
  const [cycling, setCycling] = useState<string | null>(null);
  const cycled = ramps.find((ramp) => ramp.id === cycling) ?? null;
  const selecting = selection.length >= 2;
  if (ramps.length === 0 && !selecting) return null;

  const addRamp = () => {
    const id = editor.addRamp(selection);
    if (id === null) return;
    onSelectionUsed();
    setRenaming(id);
  };

  const rampMenu = (event: MouseEvent, ramp: RampRow) => {
    openMenu(event, [
      { kind: 'label', label: ramp.name },
      { label: text['common.rename'], onSelect: () => setRenaming(ramp.id) },
      { label: text['palette.rampCycle'], onSelect: () => setCycling(ramp.id) },
      { kind: 'separator' },
      { label: text['common.delete'], danger: true, onSelect: () => editor.deleteRamp(ramp.id) },
    ]);
  };

  const durations = [...new Set(editor.frames.map((frame) => frame.durationMs))];

  return (
    <section className={styles.section} data-ramps="">
      <div className={styles.head}>
        <span className={styles.title}>{text['palette.ramps']}</span>
        {selecting && (
          <>
            <button type="button" className={styles.headButton} title={text['palette.genRampHint']} onClick={onBlend}>
              {text['palette.genRamp']}
            </button>
            <button
              type="button"
              className={styles.headButton}
              title={text['palette.addRampHint'](selection.length)}
              onClick={addRamp}
            >
              {text['palette.addRamp']}
            </button>
          </>
        )}
      </div>
      {ramps.map((ramp) => (
        <div
          key={ramp.id}
          className={styles.ramp}
          data-ramp-id={ramp.id}
          data-active={ramp.id === editor.activeRampId || undefined}
          title={text['palette.rampHint'](ramp.name)}
          onClick={() => editor.setActiveRampId(ramp.id === editor.activeRampId ? null : ramp.id)}
          onContextMenu={(event) => rampMenu(event, ramp)}
        >
          {renaming === ramp.id ? (
            <InlineNameField
              initial={ramp.name}
              ariaLabel={text['palette.rampRename']}
              onCommit={(name) => {
                if (name !== ramp.name) report(editor.renameRamp(ramp.id, name));
              }}
              onEnd={() => setRenaming(null)}
            />
          ) : (
            <span className={styles.name}>{ramp.name}</span>
          )}
          {ramp.cycle?.enabled && (
            <span className={styles.glyph} title={text['palette.cycleBadgeHint'](ramp.cycle.stepMs)} data-cycle-glyph="">
              {cycleGlyphs.get(ramp.cycle.direction)}
            </span>
          )}
          <span className={styles.chips}>
            {ramp.colors.map((color, at) => (
              <span key={at} className={styles.chip} style={{ background: color }} />
            ))}
          </span>
        </div>
      ))}
      {cycled && (
        <ColorCycleDialog
          cycle={cycled.cycle}
          frameDurations={durations}
          onSave={(cycle) => {
            report(editor.setRampCycle(cycled.id, cycle));
            setCycling(null);
          }}
          onClose={() => setCycling(null)}
        />
      )}
    </section>
  );
}
