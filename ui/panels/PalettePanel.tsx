import { MoreHorizontal, Plus } from 'lucide-react';
import { useEffect, useRef, useState, type KeyboardEvent, type MouseEvent, type ReactNode } from 'react';
import type { ContextMenuItem } from '../chrome/contextMenu';
import { useContextMenu } from '../chrome/contextMenu';
import { useShortcutText } from '../chrome/shortcutText';
import type { HexColor } from '../core/document/color';
import type { PaletteCell } from '../core/document/palette';
import { paletteRangeSelection } from '../core/document/paletteRangeSelection';
import type { KeyPress } from '../editor/accelerator';
import { getPaletteClipboard, setPaletteClipboard } from '../editor/paletteClipboard';
import { useUiText } from '../editor/uiLanguage';
import { countColorsUpTo, type ColorStatistics } from '../io/colorStatistics';
import { AlertDialog } from './AlertDialog';
import { ColorSwatch } from './ColorSwatch';
import { FormDialog } from './FormDialog';
import { GenerateRampDialog } from './GenerateRampDialog';
import { GridSizePopover } from './GridSizePopover';
import { LospecImportDialog } from './LospecImportDialog';
import { memoWithLatestHandlers } from '../chrome/memoWithLatestHandlers';
import { PaletteMaker, type DrawingSide } from './PaletteMaker';
import styles from './PalettePanel.module.css';
import { currentPaletteIndex } from './paletteCurrentIndex';
import { multiDropTargets } from './paletteDropTargets';
import { gridSizeMinimums, shownGridRows } from './paletteGridSize';
import { PaletteFromImageDialog } from './PaletteFromImageDialog';
import type { PaletteImportSources } from './paletteImportSources';
import { paletteReadings, type PaletteSource } from './paletteSource';
import { findPresetColors, palettePresets } from './palettePresets';
import { PresetBrowser } from './PresetBrowser';
import { RampsSection } from './RampsSection';
import { SlotEditPopover } from './SlotEditPopover';
import { usePaletteDrag, type PaletteDrag, type PaletteDropTarget } from './usePaletteDrag';
import { usePaletteNotice } from './usePaletteNotice';
import { VariantPicker } from './VariantPicker';

export interface PalettePanelProps {
  editor: PaletteSource;
  /** Whether a key press is the user's shortcut for a command; copy and paste of slots follow it. */
  matches: (event: KeyPress, command: string) => boolean;
  /** Palette files, the palette site and pictures, as the window reaches them. */
  imports: PaletteImportSources;
  /** The panel set the foreground or background colour. */
  onColorChosen?: () => void;
}

/** Pictures with more colours than this are refused for palette extraction, so that counting stays bounded. */
export const paletteImageColorLimit = 1 << 18;

const maxOpaqueColors = 255;
const sortKeys = [
  ['hue', 'palette.sortHue'],
  ['saturation', 'palette.sortSaturation'],
  ['lightness', 'palette.sortLightness'],
  ['alpha', 'palette.sortAlpha'],
  ['reverse', 'palette.sortReverse'],
] as const;

const sameCell = (a: PaletteCell | null, b: PaletteCell | null) => a !== null && b !== null && a.x === b.x && a.y === b.y;

/**
 * The drawing colours and the document palette: the maker section, the
 * grid in which slots are arranged without touching the artwork, the tray
 * of unplaced slots, multi-selection with copy, paste, sort, delete and
 * merge, and the slot editor. Every change goes through the editor.
 */
export function PalettePanel(props: PalettePanelProps) {
  const { editor } = props;
  return <PalettePanelShown {...props} readings={paletteReadings.map((name) => editor[name])} />;
}

/**
 * The panel as shown: rendered again only when one of the values it reads from the editor
 * (`paletteReadings`) or its other inputs change, not with every change of the editor's state (a
 * step of playback, a stroke).
 */
const PalettePanelShown = memoWithLatestHandlers(function PalettePanelView({
  editor,
  matches,
  imports,
  onColorChosen,
}: PalettePanelProps & { readings: readonly unknown[] }) {
  const text = useUiText();
  const openMenu = useContextMenu();
  const shortcut = useShortcutText();
  const { notice, show, report } = usePaletteNotice();
  const [side, setSide] = useState<DrawingSide>('fg');
  const [selection, setSelection] = useState<number[]>([]);
  const [anchor, setAnchor] = useState<number | null>(null);
  const [slotEditor, setSlotEditor] = useState<{ index: number; usage: number; color: HexColor } | null>(null);
  const [naming, setNaming] = useState<number | null>(null);
  const [removeUsed, setRemoveUsed] = useState<{ indices: number[]; total: number } | null>(null);
  const [popup, setPopup] = useState<'presets' | 'grid' | null>(null);
  const [presetId, setPresetId] = useState('default');
  const [blend, setBlend] = useState<{ from: HexColor; to: HexColor } | null>(null);
  const [rampRename, setRampRename] = useState<string | null>(null);
  const [siteImport, setSiteImport] = useState(false);
  const [imageImport, setImageImport] = useState<{ name: string; statistics: ColorStatistics } | null>(null);
  const [imageColors, setImageColors] = useState(32);
  const moreRef = useRef<HTMLButtonElement>(null);

  const { palette, palettePositions: positions, paletteNames: names, paletteGridCols: cols } = editor;
  const variant = editor.variants.find((row) => row.id === editor.activeVariantId) ?? null;
  const rowName = variant?.name ?? text['palette.variantBase'];
  const activeColor = side === 'fg' ? editor.currentColor : editor.backgroundColor;
  const setActiveColor = (color: HexColor) => {
    if (side === 'fg') editor.setCurrentColor(color);
    else editor.setBackgroundColor(color);
    onColorChosen?.();
  };
  const currentIndex = activeColor === 'transparent' ? null : currentPaletteIndex(palette, activeColor);
  const isSlot = (slot: number) => slot >= 1 && slot < palette.length;
  const validSelection = selection.filter(isSlot);
  const rows = shownGridRows(positions, editor.paletteGridRows);
  const minimums = gridSizeMinimums(positions);
  const clipboard = getPaletteClipboard();

  // The stage blinks the pixels of the current slot and the selected ones while usage highlighting is on.
  const usageKey = [currentIndex, ...validSelection.filter((slot) => slot !== currentIndex)]
    .filter((slot) => slot !== null)
    .join(',');
  useEffect(() => {
    editor.setColorUsageIndices(usageKey === '' ? [] : usageKey.split(',').map(Number));
  }, [editor, usageKey]);

  // ── Slot actions ──────────────────────────────────────────────────────────

  const openSlotEditor = (slot: number) => {
    if (isSlot(slot)) setSlotEditor({ index: slot, usage: editor.paletteUsage(slot), color: palette[slot] });
  };

  const copySlots = (slots: readonly number[]) => {
    const valid = slots.filter(isSlot);
    if (valid.length === 0) return;
    setPaletteClipboard({ colors: valid.map((slot) => palette[slot]), names: valid.map((slot) => names[slot]) });
    show(text['palette.copied'](valid.length));
  };

  const paste = () => {
    const copied = getPaletteClipboard();
    if (!copied) return;
    const base = new Set(editor.paletteBase.map((hex) => hex.toLowerCase()));
    const fresh = new Set(copied.colors.map((hex) => hex.toLowerCase()).filter((hex) => !base.has(hex)));
    const error = editor.importPalette(copied.colors, copied.names);
    if (error !== null) show(error, true);
    else if (fresh.size === 0) show(text['palette.pasteAllExisting'], true);
    else show(text['palette.pasted'](fresh.size, copied.colors.length - fresh.size));
  };

  const clearSelection = () => {
    setSelection([]);
    setAnchor(null);
  };

  const removeSlots = (slots: readonly number[], onUsed?: 'clear' | { mergeTo: number }) => {
    const error = slots.length === 1 ? editor.removePaletteColor(slots[0], onUsed) : editor.removePaletteColors(slots, onUsed);
    report(error);
    clearSelection();
    setRemoveUsed(null);
  };

  const deleteSlots = (given: readonly number[]) => {
    const slots = [...new Set(given)].filter(isSlot);
    if (slots.length === 0) return;
    const total = slots.reduce((sum, slot) => sum + editor.paletteUsage(slot), 0);
    if (total === 0) removeSlots(slots);
    else setRemoveUsed({ indices: slots, total });
  };

  const addActiveColor = () => {
    if (activeColor === 'transparent') return;
    if (currentIndex !== null) show(text['palette.currentAlreadyIn'], true);
    else report(editor.addPaletteColor(activeColor));
  };

  const replaceWithCurrent = (slot: number) => {
    if (activeColor === 'transparent' || activeColor.toLowerCase() === palette[slot].toLowerCase()) return;
    if (variant) report(editor.setVariantColor(variant.id, slot, activeColor));
    else if (currentIndex !== null) show(text['palette.colorAlreadyIn'], true);
    else report(editor.setPaletteColor(slot, activeColor));
  };

  // ── Clicks and drags ──────────────────────────────────────────────────────

  const clickSlot = (event: MouseEvent<HTMLElement>, slot: number) => {
    event.currentTarget.focus();
    if (event.metaKey || event.ctrlKey) {
      if (selection.includes(slot)) setSelection(selection.filter((entry) => entry !== slot));
      else if (validSelection.length === 0 && anchor !== null && isSlot(anchor) && anchor !== slot) setSelection([anchor, slot]);
      else setSelection([...validSelection, slot]);
      setAnchor(slot);
      return;
    }
    if (event.shiftKey) {
      const from = anchor ?? currentIndex ?? slot;
      const range = paletteRangeSelection(positions, palette.length, from, slot);
      if (range) {
        setSelection(range);
        return;
      }
    }
    clearSelection();
    setAnchor(slot);
    setActiveColor(palette[slot]);
  };

  const dropSlots = (drag: PaletteDrag, target: PaletteDropTarget | null) => {
    if (!target) return;
    const { moving, pressed } = drag;
    if (moving.length > 1) {
      const placed = moving.filter((slot) => positions[slot]);
      if (target.kind === 'tray') {
        for (const slot of placed) editor.placePaletteColor(slot, null);
        return;
      }
      const targets = multiDropTargets(positions, moving, pressed, target.cell, { cols, rows: editor.paletteGridRows });
      if (!targets) {
        show(text['palette.multiDropBlocked'], true);
        return;
      }
      if (targets.every((cell, order) => sameCell(cell, positions[moving[order]]))) return;
      const errors: (string | null)[] = placed.map((slot) => editor.placePaletteColor(slot, null));
      moving.forEach((slot, order) => errors.push(editor.placePaletteColor(slot, targets[order])));
      report(errors.find((error) => error !== null) ?? null);
      return;
    }
    if (target.kind === 'tray') {
      if (positions[pressed]) report(editor.placePaletteColor(pressed, null));
    } else if (!sameCell(target.cell, positions[pressed])) {
      report(editor.placePaletteColor(pressed, target.cell));
    }
  };
  const { drag, begin } = usePaletteDrag(dropSlots);

  const movingSet = new Set(drag?.real ? drag.moving : []);
  const highlighted = new Set<string>();
  if (drag?.real && drag.target?.kind === 'cell') {
    const { cell } = drag.target;
    if (drag.moving.length > 1) {
      const targets = multiDropTargets(positions, drag.moving, drag.pressed, cell, { cols, rows: editor.paletteGridRows });
      for (const target of targets ?? []) highlighted.add(`${target.x},${target.y}`);
    } else if (!sameCell(cell, positions[drag.pressed])) highlighted.add(`${cell.x},${cell.y}`);
  }

  // ── Menus ─────────────────────────────────────────────────────────────────

  const swatchMenu = (event: MouseEvent, slot: number) => {
    event.preventDefault();
    const inSelection = validSelection.includes(slot);
    const many = inSelection && validSelection.length > 1;
    const placedSelected = validSelection.filter((entry) => positions[entry]);
    const items: ContextMenuItem[] = [
      { kind: 'label', label: text['palette.swatchMenuLabel'](palette[slot].toUpperCase(), slot) },
      { label: text['palette.useAsCurrent'], onSelect: () => setActiveColor(palette[slot]) },
      {
        label: text['palette.selectPixels'],
        onSelect: () => {
          const count = editor.selectPaletteIndex(slot, editor.selectionMode);
          if (count > 0) show(text['palette.selectPixelsResult'](count));
          else show(text['palette.selectPixelsNone'], true);
        },
      },
      {
        label: text['palette.highlightUsage'],
        checked: editor.colorUsageOn,
        onSelect: () => {
          if (!editor.colorUsageOn) setActiveColor(palette[slot]);
          editor.setColorUsageOn(!editor.colorUsageOn);
        },
      },
      { label: text['palette.editColorMenu'], onSelect: () => openSlotEditor(slot) },
      { label: text['palette.replaceWithCurrent'], onSelect: () => replaceWithCurrent(slot) },
    ];
    if (variant && editor.paletteOverrides[slot]) {
      items.push({
        label: text['palette.variantResetSlot'](editor.paletteBase[slot].toUpperCase()),
        onSelect: () => report(editor.setVariantColor(variant.id, slot, null)),
      });
    }
    items.push({ label: text['palette.nameColor'], onSelect: () => setNaming(slot) });
    if (positions[slot]) items.push({ label: text['palette.toTray'], onSelect: () => report(editor.placePaletteColor(slot, null)) });
    items.push({
      label: validSelection.length >= 2 ? text['palette.genRampShort'] : text['palette.genRampNeed2'],
      disabled: validSelection.length < 2,
      onSelect: openBlend,
    });
    items.push({ kind: 'separator' });
    items.push(
      many
        ? { label: text['palette.copySelected'](validSelection.length), onSelect: () => copySlots(validSelection) }
        : { label: text['palette.copyColor'], onSelect: () => copySlots([slot]) },
    );
    if (clipboard) items.push({ label: text['palette.pasteColors'](clipboard.colors.length), onSelect: paste });
    if (inSelection && placedSelected.length >= 2) {
      items.push({ kind: 'label', label: text['palette.sortLabel'](placedSelected.length) });
      for (const [key, label] of sortKeys) {
        items.push({ label: text[label], onSelect: () => report(editor.sortPaletteColors(placedSelected, key)) });
      }
    }
    items.push({ kind: 'separator' });
    if (many) {
      items.push({ label: text['palette.deleteSelected'](validSelection.length), danger: true, onSelect: () => deleteSlots(validSelection) });
    }
    items.push({ label: text['common.delete'], danger: true, onSelect: () => deleteSlots([slot]) });
    openMenu(event, items);
  };

  const emptyCellMenu = (event: MouseEvent, cell: PaletteCell) => {
    const items: ContextMenuItem[] = [];
    if (currentIndex !== null) {
      items.push({
        label: text['palette.placeCurrentHere'](palette[currentIndex].toUpperCase()),
        onSelect: () => report(editor.placePaletteColor(currentIndex, cell)),
      });
    }
    if (clipboard) items.push({ label: text['palette.pasteColors'](clipboard.colors.length), onSelect: paste });
    if (items.length === 0) return;
    event.preventDefault();
    openMenu(event, items);
  };

  // ── Ramps and imports ─────────────────────────────────────────────────────

  const openBlend = () => {
    if (validSelection.length < 2) return;
    const ends = [validSelection[0], validSelection[validSelection.length - 1]];
    setBlend({ from: palette[ends[0]].slice(0, 7), to: palette[ends[1]].slice(0, 7) });
  };

  const generate = (colors: HexColor[], register: boolean) => {
    setBlend(null);
    const result = editor.generatePaletteRamp(colors, register);
    if ('error' in result) {
      show(result.error, true);
      return;
    }
    clearSelection();
    show(text['palette.genRampDone'](result.added));
    if (result.rampId !== null) setRampRename(result.rampId);
  };

  const importFile = async () => {
    const result = await imports.importFile();
    if (result === null) return;
    if ('error' in result) show(result.error, true);
    else show(text['palette.imported'](result.title));
  };

  const pickImage = async () => {
    const picked = await imports.pickImage();
    if (picked === null) return;
    if ('error' in picked) {
      show(picked.error, true);
      return;
    }
    const statistics = countColorsUpTo(picked.rgba, paletteImageColorLimit);
    if (statistics === null) show(text['palette.extractTooManyColors'](paletteImageColorLimit), true);
    else if (statistics.opaquePixels === 0) show(text['palette.extractEmpty'], true);
    else setImageImport({ name: picked.name, statistics });
  };

  const moreMenu = (event: MouseEvent<HTMLButtonElement>) => {
    setPopup(null);
    const box = event.currentTarget.getBoundingClientRect();
    openMenu(
      { clientX: box.right, clientY: box.bottom, preventDefault: () => {}, stopPropagation: () => {} },
      [
        { kind: 'label', label: text['palette.import'] },
        { label: text['palette.importPreset'], onSelect: () => setPopup('presets') },
        { label: text['palette.importFile'], kbd: '.hex .gpl', onSelect: () => void importFile() },
        { label: text['palette.importLospec'], onSelect: () => setSiteImport(true) },
        { label: text['palette.importImage'], onSelect: () => void pickImage() },
        { kind: 'separator' },
        { label: text['palette.gridSizeMenu'], kbd: `${cols} × ${rows}`, onSelect: () => setPopup('grid') },
      ],
      { align: 'end' },
    );
  };

  const slotKeys = (event: KeyboardEvent) => {
    if (event.target instanceof HTMLInputElement || event.target instanceof HTMLTextAreaElement) return;
    const key = event.key.toLowerCase();
    const chosen = validSelection.length > 0 ? validSelection : currentIndex !== null ? [currentIndex] : [];
    if (matches(event, 'edit.copy')) copySlots(chosen);
    else if (matches(event, 'edit.paste')) paste();
    else if (key === 'backspace' || key === 'delete') deleteSlots(chosen);
    else return;
    event.preventDefault();
    event.stopPropagation();
  };

  // ── Drawing ───────────────────────────────────────────────────────────────

  const swatch = (slot: number, size?: number): ReactNode => (
    <ColorSwatch
      key={slot}
      size={size}
      color={palette[slot]}
      selected={slot === currentIndex || validSelection.includes(slot)}
      className={styles.swatch}
      data-slot-index={slot}
      data-override={editor.paletteOverrides[slot] || undefined}
      data-dimmed={movingSet.has(slot) || undefined}
      aria-label={`${names[slot] ? `${names[slot]} — ` : ''}${text['palette.swatchHint'](slot, palette[slot].toUpperCase())}`}
      title={`${names[slot] ? `${names[slot]} — ` : ''}${text['palette.swatchHint'](slot, palette[slot].toUpperCase())}`}
      onPointerDown={(event) => begin(event, slot, validSelection.includes(slot) && validSelection.length >= 2 ? validSelection : [slot])}
      onClick={(event) => clickSlot(event, slot)}
      onDoubleClick={() => openSlotEditor(slot)}
      onContextMenu={(event) => swatchMenu(event, slot)}
    />
  );

  const slotAt = new Map<string, number>();
  positions.forEach((cell, slot) => {
    if (cell && isSlot(slot)) slotAt.set(`${cell.x},${cell.y}`, slot);
  });
  const traySlots = palette.map((_, slot) => slot).filter((slot) => isSlot(slot) && !positions[slot]);
  const opaqueCount = palette.length - 1;

  return (
    <div className={styles.panel} data-palette-panel="">
      <PaletteMaker
        side={side}
        onSide={setSide}
        foreground={editor.currentColor}
        background={editor.backgroundColor}
        onColor={setActiveColor}
        onSwap={() => editor.swapColors()}
        swapKey={shortcut('color.swap') || 'X'}
        currentIndex={currentIndex}
        slotName={currentIndex !== null ? names[currentIndex] : null}
        targetName={rowName}
        onEditSlot={openSlotEditor}
      />
      <div className={styles.head}>
        <VariantPicker editor={editor} opaqueColors={palette.length - 1} selection={validSelection} show={show} report={report} />
        <span className={styles.count} data-palette-count="">
          {opaqueCount}/{maxOpaqueColors}
        </span>
        <button
          ref={moreRef}
          type="button"
          className={styles.iconButton}
          title={text['palette.moreAria']}
          aria-label={text['palette.moreAria']}
          onClick={moreMenu}
        >
          <MoreHorizontal size={14} />
        </button>
      </div>
      {/* Copy, paste and delete act on the slots while a clicked slot keeps the focus. */}
      <div className={styles.slotArea} onKeyDown={slotKeys} data-keeps-focus="">
        <div
          className={styles.grid}
          style={{ gridTemplateColumns: `repeat(${cols}, 1fr)` }}
          data-palette-grid=""
        >
          {Array.from({ length: rows * cols }, (_, at) => {
            const cell = { x: at % cols, y: Math.floor(at / cols) };
            const key = `${cell.x},${cell.y}`;
            const slot = slotAt.get(key);
            return (
              <div
                key={key}
                className={styles.cell}
                data-palette-cell={key}
                data-drop-target={highlighted.has(key) || undefined}
                onContextMenu={slot === undefined ? (event) => emptyCellMenu(event, cell) : undefined}
              >
                {slot !== undefined && swatch(slot)}
              </div>
            );
          })}
        </div>
        <div className={styles.trayTitle}>{text['palette.tray'](traySlots.length)}</div>
        <div className={styles.tray} data-palette-tray="" data-drop-target={(drag?.real && drag.target?.kind === 'tray') || undefined}>
          {traySlots.map((slot) => swatch(slot, 24))}
          <button
            type="button"
            className={styles.addButton}
            title={text['palette.addCurrent']}
            aria-label={text['palette.addCurrent']}
            disabled={opaqueCount >= maxOpaqueColors}
            onClick={addActiveColor}
          >
            <Plus size={14} />
          </button>
        </div>
        {palette.length <= 1 && <div className={styles.hint}>{text['palette.emptyHint']}</div>}
      </div>
      <RampsSection
        editor={editor}
        selection={validSelection}
        onSelectionUsed={clearSelection}
        onBlend={openBlend}
        renameRequest={rampRename}
        report={report}
      />
      {notice && (
        <div className={styles.notice} data-error={notice.error} role="status">
          {notice.message}
        </div>
      )}
      {drag?.real && (
        <div className={styles.ghost} style={{ left: drag.at.x + 10, top: drag.at.y + 12 }} aria-hidden="true">
          {drag.moving.slice(0, 8).map((slot) => (
            <span key={slot} style={{ background: palette[slot] }} />
          ))}
          {drag.moving.length > 8 && <b>{drag.moving.length}</b>}
        </div>
      )}
      {slotEditor && (
        <SlotEditPopover
          index={slotEditor.index}
          color={slotEditor.color}
          rowName={rowName}
          usage={slotEditor.usage}
          onChange={(hex, live) => {
            const error = editor.setSlotColor(slotEditor.index, hex, live);
            if (!live) report(error);
          }}
          onCancel={() => editor.cancelSlotEdit()}
          onClose={() => setSlotEditor(null)}
        />
      )}
      {popup === 'grid' && (
        <GridSizePopover
          anchorRef={moreRef}
          cols={cols}
          rows={rows}
          minCols={minimums.cols}
          minRows={minimums.rows}
          onChangeCols={(next) => {
            const kept = Math.min(Math.max(next, minimums.cols), 64);
            if (kept !== cols) report(editor.setPaletteGridCols(kept));
          }}
          onChangeRows={(next) => {
            const kept = Math.min(Math.max(next, minimums.rows), 256);
            if (kept !== rows) report(editor.setPaletteGridRows(kept));
          }}
          onClose={() => setPopup(null)}
        />
      )}
      {popup === 'presets' && (
        <PresetBrowser
          selectedId={presetId}
          anchorRef={moreRef}
          onSelect={setPresetId}
          onImport={() => {
            const preset = palettePresets.find((entry) => entry.id === presetId);
            const error = editor.importPalette(findPresetColors(presetId) ?? []);
            if (error !== null) show(error, true);
            else show(text['palette.imported'](preset?.name ?? presetId));
            setPopup(null);
          }}
          onClose={() => setPopup(null)}
        />
      )}
      {blend && <GenerateRampDialog from={blend.from} to={blend.to} onGenerate={generate} onClose={() => setBlend(null)} />}
      {siteImport && (
        <LospecImportDialog
          onImport={(input, calledOff) => imports.importFromSite(input, calledOff)}
          onImported={(title) => {
            setSiteImport(false);
            show(text['palette.imported'](title));
          }}
          onClose={() => setSiteImport(false)}
        />
      )}
      {imageImport && (
        <PaletteFromImageDialog
          name={imageImport.name}
          statistics={imageImport.statistics}
          count={imageColors}
          onCount={setImageColors}
          onImport={(colors) => {
            setImageImport(null);
            const error = editor.importPalette(colors);
            if (error !== null) show(error, true);
            else show(text['palette.imported'](imageImport.name));
          }}
          onClose={() => setImageImport(null)}
        />
      )}
      {naming !== null && isSlot(naming) && (
        <NameDialog
          slot={naming}
          color={palette[naming]}
          name={names[naming] ?? ''}
          onSave={(name) => {
            report(editor.setPaletteColorName(naming, name));
            setNaming(null);
          }}
          onClose={() => setNaming(null)}
        />
      )}
      {removeUsed && (
        <AlertDialog
          title={text['palette.removeUsedTitle']}
          layout="stack"
          onDismiss={() => setRemoveUsed(null)}
          actions={[
            ...(currentIndex !== null && !removeUsed.indices.includes(currentIndex)
              ? [
                  {
                    label: text['palette.mergeTo'](palette[currentIndex].toUpperCase()),
                    kind: 'primary' as const,
                    onClick: () => removeSlots(removeUsed.indices, { mergeTo: currentIndex }),
                  },
                ]
              : []),
            { label: text['palette.makeTransparent'], kind: 'danger', onClick: () => removeSlots(removeUsed.indices, 'clear') },
            { label: text['dialog.common.cancel'], kind: 'plain', autoFocus: true, onClick: () => setRemoveUsed(null) },
          ]}
        >
          <div className={styles.removeSwatches}>
            {removeUsed.indices.map((slot) => (
              <span key={slot} className={styles.removeSwatch} style={{ background: palette[slot] }} />
            ))}
          </div>
          <p>
            {removeUsed.indices.length === 1
              ? text['palette.removeUsedBefore'](palette[removeUsed.indices[0]].toUpperCase())
              : text['palette.removeUsedManyBefore'](removeUsed.indices.length)}
            <b>{text['palette.removeUsedPixels'](removeUsed.total)}</b>
            {text['palette.removeUsedAfter']}
          </p>
        </AlertDialog>
      )}
    </div>
  );
});

interface NameDialogProps {
  slot: number;
  color: HexColor;
  name: string;
  onSave: (name: string) => void;
  onClose: () => void;
}

/** Names a palette slot; an empty name clears it. */
function NameDialog({ color, name, onSave, onClose }: NameDialogProps) {
  const text = useUiText();
  const [typed, setTyped] = useState(name);
  return (
    <FormDialog title={text['palette.nameTitle']} width={320} confirmLabel={text['palette.nameSave']} onConfirm={() => onSave(typed)} onClose={onClose}>
      <div className={styles.nameRow}>
        <ColorSwatch color={color} size={20} tabIndex={-1} />
        <span>{color.toUpperCase()}</span>
      </div>
      <input
        autoFocus
        className={styles.nameInput}
        value={typed}
        maxLength={64}
        placeholder={text['palette.namePlaceholder']}
        aria-label={text['palette.nameTitle']}
        onChange={(event) => setTyped(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') onSave(typed);
        }}
      />
    </FormDialog>
  );
}
