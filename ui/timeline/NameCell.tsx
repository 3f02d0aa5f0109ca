import { OpacityBadge } from '../layers/OpacityBadge';
import { ChevronDown, ChevronRight, CornerLeftDown, Diamond, Eye, EyeOff, Folder, Lock, LockOpen, Square } from 'lucide-react';
import { memo, type MouseEvent, type PointerEvent } from 'react';
import { classNames } from '../chrome/classNames';
import { Tooltip } from '../chrome/Tooltip';
import type { LayerRow } from '../editor/editorSnapshot';
import { useUiText } from '../editor/uiLanguage';
import type { DropZone } from '../layers/layerDrop';
import { InlineNameInput } from './InlineNameInput';
import styles from './NameCell.module.css';
import { layerRowHeight } from './timelineGeometry';

/** The square with two filled quarters that marks a layer whose transparent pixels stay transparent. */
function AlphaLockIcon() {
  return (
    <svg width={13} height={13} viewBox="0 0 13 13" aria-hidden="true">
      <rect x={0.5} y={0.5} width={12} height={12} fill="none" stroke="currentColor" />
      <rect x={0.5} y={0.5} width={6} height={6} fill="currentColor" />
      <rect x={6.5} y={6.5} width={6} height={6} fill="currentColor" />
    </svg>
  );
}

/** What a name cell calls; the same object for every row of a render. */
export interface NameCellActions {
  onToggleVisibility(layerId: string): void;
  onToggleSolo(layerId: string): void;
  onToggleLocked(layerId: string): void;
  onToggleAlphaLocked(layerId: string): void;
  onToggleClipped(layerId: string): void;
  onToggleLayerCollapsed(layerId: string): void;
  onRowClick(layerId: string, event: MouseEvent): void;
  onRowDoubleClick(layerId: string, onName: boolean): void;
  onMenu(event: MouseEvent, layerId: string): void;
  onRename(layerId: string, name: string | null): void;
  onOutlineBadge(layerId: string, anchor: DOMRect): void;
  onSetLayerOpacity(layerId: string, value: number): void;
  /** A press on the row outside its buttons starts dragging the layer. */
  onRowPointerDown(layerId: string, row: number, event: PointerEvent<HTMLElement>): void;
  onRowPointerEnter(row: number): void;
  onRowPointerMove(row: number, isGroup: boolean, event: PointerEvent<HTMLElement>): void;
}

export interface NameCellProps {
  layer: LayerRow;
  depth: number;
  top: number;
  active: boolean;
  selected: boolean;
  locked: boolean;
  solo: boolean;
  renaming: boolean;
  highlighted: boolean;
  /** The display row the cell stands in. */
  row: number;
  /** Where a dragged layer would land on this row, while one is dragged over it. */
  dropMark?: DropZone;
  /** This row's layer is being dragged away. */
  draggedAway: boolean;
  actions: NameCellActions;
}

const stopPress = (event: PointerEvent) => event.stopPropagation();

/** A layer's cell in the timeline's name column: the row's buttons, marks, name and badges. */
export const NameCell = memo(function NameCell(props: NameCellProps) {
  const { layer, depth, top, active, selected, locked, solo, renaming, highlighted, row, actions } = props;
  const text = useUiText();
  const group = layer.kind === 'group';
  const ownLock = layer.locked === true;
  const percent = Math.round(layer.opacity * 100);
  const placement = layer.kind === 'clip' ? layer.placement : undefined;
  const indent = 4 + 14 * depth + (layer.clipped ? 10 : 0);
  let lockHint = text['timeline.layerLock'];
  if (locked && !ownLock) lockHint = text['timeline.layerLockedInherited'];
  else if (ownLock) lockHint = text['timeline.layerUnlock'];
  let eyeHint = layer.visible ? text['timeline.layerHide'] : text['timeline.layerShow'];
  if (solo) eyeHint = text['timeline.soloBadge'];
  const onButton = (event: MouseEvent, act: () => void) => {
    event.stopPropagation();
    act();
  };
  return (
    <div
      className={classNames(
        styles.nameCell,
        active && styles.active,
        selected && styles.selected,
        !layer.visible && styles.hidden,
        group && styles.group,
        layer.kind === 'clip' && styles.clipLayer,
        highlighted && styles.highlighted,
        props.draggedAway && styles.draggedAway,
      )}
      style={{ top, height: layerRowHeight, paddingLeft: indent }}
      data-layer-row={layer.id}
      data-drop={props.dropMark}
      onPointerDown={(event) => {
        if (!(event.target as HTMLElement).closest('button, input')) actions.onRowPointerDown(layer.id, row, event);
      }}
      onPointerEnter={() => actions.onRowPointerEnter(row)}
      onPointerMove={(event) => actions.onRowPointerMove(row, group, event)}
      title={text['timeline.layerRowHint'](layer.name)}
      onClick={(event) => actions.onRowClick(layer.id, event)}
      onDoubleClick={(event) => {
        const target = event.target as HTMLElement;
        if (target.closest('button, input')) return;
        actions.onRowDoubleClick(layer.id, target.closest('[data-layer-name]') !== null);
      }}
      onContextMenu={(event) => actions.onMenu(event, layer.id)}
    >
      {layer.label !== undefined && <span className={styles.tint} style={{ background: layer.label }} />}
      {group && (
        <button
          type="button"
          className={styles.iconButton}
          title={layer.collapsed ? text['timeline.expandGroup'] : text['timeline.collapseGroup']}
          onClick={(event) => onButton(event, () => actions.onToggleLayerCollapsed(layer.id))}
        >
          {layer.collapsed ? <ChevronRight size={13} /> : <ChevronDown size={13} />}
        </button>
      )}
      {/* The eye and the padlock change their word when pressed: the window's own tip follows at
          once, where a system tip would keep the old word (and an empty title keeps the row's off). */}
      <Tooltip label={eyeHint} fixed title="">
        <button
          type="button"
          className={classNames(styles.iconButton, solo && styles.on)}
          aria-label={eyeHint}
          data-eye=""
          onClick={(event) =>
            onButton(event, () => (event.altKey ? actions.onToggleSolo(layer.id) : actions.onToggleVisibility(layer.id)))
          }
        >
          {layer.visible ? <Eye size={13} /> : <EyeOff size={13} />}
        </button>
      </Tooltip>
      <Tooltip label={lockHint} fixed title="">
        <button
          type="button"
          className={classNames(styles.iconButton, locked && styles.on)}
          aria-label={lockHint}
          data-lock=""
          disabled={locked && !ownLock}
          onClick={(event) => onButton(event, () => actions.onToggleLocked(layer.id))}
        >
          {locked ? <Lock size={13} /> : <LockOpen size={13} />}
        </button>
      </Tooltip>
      {layer.clipped && (
        <button
          type="button"
          className={styles.iconButton}
          title={text['timeline.layerUnclip']}
          onClick={(event) => onButton(event, () => actions.onToggleClipped(layer.id))}
        >
          <CornerLeftDown size={13} />
        </button>
      )}
      {!group && layer.alphaLocked && (
        <button
          type="button"
          className={styles.iconButton}
          title={text['timeline.layerAlphaUnlock']}
          onClick={(event) => onButton(event, () => actions.onToggleAlphaLocked(layer.id))}
        >
          <AlphaLockIcon />
        </button>
      )}
      {group && <Folder size={13} className={styles.mark} aria-hidden="true" />}
      {placement && (
        <span className={styles.mark} title={text['timeline.partThumbHint'](placement.clipName)}>
          <Diamond size={11} aria-hidden="true" />
        </span>
      )}
      {renaming ? (
        <InlineNameInput
          className={styles.nameInput}
          initial={layer.name}
          label={text['timeline.layerNameAria']}
          onDone={(name) => actions.onRename(layer.id, name)}
        />
      ) : (
        <span className={styles.name} data-layer-name="">
          {layer.name}
        </span>
      )}
      <span className={styles.badges}>
        {!group && percent < 100 && (
          <OpacityBadge opacity={layer.opacity} onSetOpacity={(value) => actions.onSetLayerOpacity(layer.id, value)} />
        )}
        {layer.outline && (
          <button
            type="button"
            className={styles.badge}
            title={text['timeline.layerOutlineHint'](layer.outline.width)}
            onPointerDown={stopPress}
            onClick={(event) => onButton(event, () => actions.onOutlineBadge(layer.id, event.currentTarget.getBoundingClientRect()))}
          >
            <Square size={9} aria-hidden="true" />
            {layer.outline.width}
          </button>
        )}
      </span>
    </div>
  );
});
