import { Mountain } from 'lucide-react';
import { useState } from 'react';
import { Button } from '../chrome/Button';
import { Dialog } from '../chrome/Dialog';
import type { Layer } from '../core/document/layer';
import type { Slice } from '../core/document/slice';
import type { Terrain } from '../core/document/terrain';
import { useUiText } from '../editor/uiLanguage';
import { DialogActions } from './DialogActions';
import form from './dialogForm.module.css';
import { TileSizeStepper } from './TileSizeStepper';
import {
  answeredTerrainForm,
  baseBlockFits,
  baseOffsetText,
  gridSideText,
  readBaseOffset,
  readGridSide,
  terrainFormDefaults,
  terrainTileLimits,
  type TerrainForm,
} from './terrainForm';

/** "open" lists the terrains first; "edit" shows one terrain's form; "new" a new terrain's. */
export type TerrainDialogMode = 'open' | 'edit' | 'new';

export interface TerrainDialogProps {
  mode: TerrainDialogMode;
  layers: readonly Layer[];
  activeLayerId: string;
  slices: readonly Slice[];
  terrains: readonly Terrain[];
  editingId: string | null;
  canvasSize: { width: number; height: number };
  hasBasePixels: (layerId: string, x: number, y: number, tile: number) => boolean;
  onCreate: (form: TerrainForm) => void;
  onOpen: (terrainId: string) => void;
  onApply: (terrainId: string, form: TerrainForm) => void;
  onClose: () => void;
}

/** Lists a document's terrains, or creates one, or edits one's base block and grid. */
export function TerrainDialog(props: TerrainDialogProps) {
  const { terrains, onClose } = props;
  const text = useUiText();
  const [showList, setShowList] = useState(props.mode === 'open' && terrains.length > 0);
  const editing = props.mode === 'edit' ? (terrains.find((terrain) => terrain.id === props.editingId) ?? null) : null;
  if (showList) {
    return (
      <Dialog
        title={text['dialog.terrain.title']}
        icon={<Mountain size={16} />}
        onDismiss={onClose}
        footer={
          <DialogActions confirmLabel={text['dialog.terrain.new']} onConfirm={() => setShowList(false)} onCancel={onClose} />
        }
      >
        <p className={form.note}>{text['dialog.terrain.hint']}</p>
        <ul className={form.section} aria-label={text['dialog.terrain.existing']}>
          {terrains.map((terrain) => (
            <li key={terrain.id} className={form.row}>
              <span>{terrain.name}</span>
              <span className={form.note}>{text['dialog.terrain.summary'](terrain.cols, terrain.rows, terrain.tile)}</span>
              <Button variant="secondary" size="sm" aria-label={`${text['dialog.terrain.open']} ${terrain.name}`} onClick={() => props.onOpen(terrain.id)}>
                {text['dialog.terrain.open']}
              </Button>
            </li>
          ))}
        </ul>
      </Dialog>
    );
  }
  return <TerrainFormView {...props} editing={editing} />;
}

function TerrainFormView(props: TerrainDialogProps & { editing: Terrain | null }) {
  const { editing, terrains, canvasSize, onClose } = props;
  const text = useUiText();
  const imageLayers = props.layers.filter((layer) => layer.kind === undefined);
  const [initial] = useState(() =>
    terrainFormDefaults({
      editing,
      slices: props.slices,
      terrainCount: terrains.length,
      imageLayerIds: imageLayers.map((layer) => layer.id),
      activeLayerId: props.activeLayerId,
    }),
  );
  const [name, setName] = useState(initial.name);
  const [tile, setTile] = useState(initial.tile);
  const [baseLayerId, setBaseLayerId] = useState(initial.baseLayerId);
  const [baseX, setBaseX] = useState(String(initial.baseX));
  const [baseY, setBaseY] = useState(String(initial.baseY));
  const [cols, setCols] = useState(String(initial.cols));
  const [rows, setRows] = useState(String(initial.rows));
  const x = readBaseOffset(baseX);
  const y = readBaseOffset(baseY);
  const fits = baseBlockFits(x, y, tile, canvasSize);
  const empty = fits && baseLayerId !== '' && !props.hasBasePixels(baseLayerId, x, y, tile);
  const answer = (): TerrainForm =>
    answeredTerrainForm({ name, tile, baseLayerId, baseX: x, baseY: y, cols: readGridSide(cols), rows: readGridSide(rows) }, terrains.length);
  const confirm = () => {
    if (baseLayerId === '') return;
    if (editing) props.onApply(editing.id, answer());
    else props.onCreate(answer());
  };
  return (
    <Dialog
      title={editing ? text['dialog.terrain.editTitle'] : text['dialog.terrain.title']}
      icon={<Mountain size={16} />}
      onDismiss={onClose}
      footer={
        <DialogActions
          confirmLabel={editing ? text['dialog.terrain.apply'] : text['dialog.terrain.create']}
          onConfirm={confirm}
          onCancel={onClose}
          disabled={baseLayerId === ''}
        />
      }
    >
      {!editing && <p className={form.note}>{text['dialog.terrain.hint']}</p>}
      <label className={form.section}>
        <span className={form.label}>{text['dialog.terrain.name']}</span>
        <input type="text" aria-label={text['dialog.terrain.name']} value={name} autoFocus onChange={(event) => setName(event.target.value)} />
      </label>
      <TileSizeStepper value={tile} limits={terrainTileLimits} onChange={setTile} />
      <label className={form.section}>
        <span className={form.label}>{text['dialog.terrain.base']}</span>
        <select aria-label={text['dialog.terrain.base']} value={baseLayerId} onChange={(event) => setBaseLayerId(event.target.value)}>
          {baseLayerId === '' && <option value="" />}
          {imageLayers.map((layer) => (
            <option key={layer.id} value={layer.id}>
              {layer.name}
            </option>
          ))}
        </select>
      </label>
      <div className={form.section}>
        <span className={form.label}>{text['dialog.terrain.pos']}</span>
        <div className={form.row}>
          <input type="text" inputMode="numeric" size={6} aria-label={`${text['dialog.terrain.pos']} X`} value={baseX} onChange={(event) => setBaseX(baseOffsetText(event.target.value))} />
          <input type="text" inputMode="numeric" size={6} aria-label={`${text['dialog.terrain.pos']} Y`} value={baseY} onChange={(event) => setBaseY(baseOffsetText(event.target.value))} />
        </div>
      </div>
      <div className={form.section}>
        <span className={form.label}>{text['dialog.terrain.grid']}</span>
        <div className={form.row}>
          <input type="text" inputMode="numeric" size={4} aria-label={text['palette.gridCols']} value={cols} onChange={(event) => setCols(gridSideText(event.target.value))} />
          ×
          <input type="text" inputMode="numeric" size={4} aria-label={text['palette.gridRows']} value={rows} onChange={(event) => setRows(gridSideText(event.target.value))} />
          <span className={form.note}>{text['dialog.terrain.gridUnit']}</span>
        </div>
      </div>
      {!fits && (
        <p className={form.warning} role="alert">
          {text['dialog.terrain.offCanvas']}
        </p>
      )}
      {empty && (
        <p className={form.warning} role="alert">
          {text['dialog.terrain.emptyBase']}
        </p>
      )}
      <p className={form.result} data-result-line="">
        {text['dialog.terrain.result'](2 * tile, 3 * tile, tile)}
      </p>
    </Dialog>
  );
}
