import { useSyncExternalStore, type ReactNode } from 'react';
import { benchHost } from '../chrome/benchHost';
import type { EditorApi } from '../editor/editorApi';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { LayerPanel } from './LayerPanel';
import { layerPanelWiring } from './layerPanelWiring';
import { OpacityBadge } from './OpacityBadge';
import { OutlinePopover } from './OutlinePopover';

/*
 * Test builds only: the layer panel, the outline popover and the opacity badge in places the
 * window cannot show yet (a frame's layer order being edited, the timeline's name cells), wired
 * to the editor.
 */

const bench = benchHost(
  'data-layer-bench',
  'position:fixed;inset:0;z-index:1000;background:#fff;display:flex;flex-direction:column;width:320px',
);

/** The calls the panel made to move layers while it was mounted in reorder-only mode. */
const moves: unknown[][] = [];

const show = (node: ReactNode) => bench.show(node);

function ReorderingPanel({ editor }: { editor: EditorApi }) {
  useSyncExternalStore(editor.subscribe, () => editor.stateVersion);
  const quiet = { text: uiTextCatalog.en, showNotice: () => {}, showOpError: () => {} };
  return (
    <LayerPanel
      {...layerPanelWiring(editor, quiet)}
      onMoveLayerTo={(...args) => moves.push(args)}
      chips="Layers"
      reorderOnly
      orderRule={null}
      playing={false}
    />
  );
}

function EditedOutline({ editor, layerId, onClosed }: { editor: EditorApi; layerId: string; onClosed: () => void }) {
  useSyncExternalStore(editor.subscribe, () => editor.stateVersion);
  const layer = editor.layers.find((row) => row.id === layerId);
  if (!layer) return null;
  return (
    <OutlinePopover
      layerName={layer.name}
      outline={layer.outline}
      palette={editor.palette}
      anchor={{ left: 200, top: 40, right: 300, bottom: 60 }}
      onChange={(outline, live) => editor.setLayerOutline(layerId, outline, live)}
      onClose={onClosed}
    />
  );
}

function BadgeOfLayer({ editor, layerId }: { editor: EditorApi; layerId: string }) {
  useSyncExternalStore(editor.subscribe, () => editor.stateVersion);
  const layer = editor.layers.find((row) => row.id === layerId);
  if (!layer) return null;
  return (
    <div style={{ padding: 40 }}>
      <OpacityBadge opacity={layer.opacity} onSetOpacity={(value) => editor.setLayerOpacity(layerId, value)} />
    </div>
  );
}

/** Shows the layer panel while a frame's layer order is edited; its moves are recorded, not run. */
function mountReorderingPanel(editor: EditorApi): void {
  moves.length = 0;
  show(<ReorderingPanel editor={editor} />);
}

/** Shows the outline popover of one layer; it goes away when it closes. */
function mountOutlinePopover(editor: EditorApi, layerId: string): void {
  show(<EditedOutline editor={editor} layerId={layerId} onClosed={() => show(null)} />);
}

/** Shows the opacity badge of one layer, as a timeline name cell holds it. */
function mountOpacityBadge(editor: EditorApi, layerId: string): void {
  show(<BadgeOfLayer editor={editor} layerId={layerId} />);
}

function unmount(): void {
  bench.unmount();
}

/** What the test hook offers of the layer panel. */
export const layerTestBench = {
  mountReorderingPanel,
  mountOutlinePopover,
  mountOpacityBadge,
  unmount,
  recordedMoves: () => moves.slice(),
};

export type LayerTestBench = typeof layerTestBench;
