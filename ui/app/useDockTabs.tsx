import { Bot, Crop, Diamond, Layers, Spline, SquareDashed } from 'lucide-react';
import type { ReactNode } from 'react';
import type { OpResult } from '../core/ops/opResult';
import type { EditorApi } from '../editor/editorApi';
import { DeformerPanel } from '../panels/DeformerPanel';
import type { DockTab } from '../panels/PanelDock';
import { SelectionPanel } from '../panels/SelectionPanel';
import { SlicePanel } from '../panels/SlicePanel';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { NoticeChannel } from './useNotices';
import type { DockPanelControl } from './useWindowExports';
import type { SymbolDockPanel } from './useSymbolPanel';

export interface DockTabsInput {
  editor: EditorApi;
  text: UiTextTable;
  notices: Pick<NoticeChannel, 'showNotice' | 'showOpError'>;
  /** The layer list, titled by the chip strip it is given. */
  renderLayers: (chips: ReactNode) => ReactNode;
  sliceOverlayShown: boolean;
  onToggleSliceOverlay: () => void;
  /** Opens a saved deformer in the session and tool of its kind. */
  onEditDeformer: (deformerId: string) => void;
  /** The slice exports and the rows being renamed, which the window's commands start too. */
  control: DockPanelControl;
  /** The Symbols panel with the number of parts, titled by the chip strip it is given. */
  symbolPanel: SymbolDockPanel;
  /** The agent panel while agents are switched on, titled by the chip strip it is given. */
  agentPanel: { render: (chips: ReactNode) => ReactNode; running: boolean } | null;
}

const chipIconSize = 14;

/**
 * The dock's panels in their fixed order, each present while it has something to show: layers
 * always, saved selections while there are some or a live selection, slices and saved deformers
 * while the document has them, the agent while agents are switched on, and last the symbols while
 * the document has parts.
 */
export function useDockTabs(input: DockTabsInput) {
  const { editor, text, notices, renderLayers, sliceOverlayShown, onToggleSliceOverlay, onEditDeformer, control, symbolPanel, agentPanel } = input;
  const { renamingSliceId, setRenamingSliceId, renamingSelectionId, setRenamingSelectionId } = control;
  const { showNotice, showOpError } = notices;
  const reportError = (error: string | null) => {
    if (error !== null) showOpError(error);
  };
  const reportResult = (result: OpResult) => {
    if (!result.ok) showOpError(result.error);
  };
  const { layers, selections, slices, deformers, canvasSize } = editor;

  const tabs: DockTab[] = [
    {
      key: 'layers',
      label: text['layers.title'],
      icon: <Layers size={chipIconSize} />,
      count: layers.filter((layer) => layer.kind !== 'group').length,
      render: renderLayers,
    },
  ];
  if (selections.length > 0 || editor.hasSelection) {
    tabs.push({
      key: 'selection',
      label: text['sel.title'],
      icon: <SquareDashed size={chipIconSize} />,
      count: selections.length,
      render: (chips) => (
        <SelectionPanel
          chips={chips}
          selections={selections}
          canvasSize={canvasSize}
          hasSelection={editor.hasSelection}
          onSave={() => {
            const saved = editor.saveSelection();
            if (saved === null) showNotice(text['sel.noSelection']);
            else setRenamingSelectionId(saved);
          }}
          onLoad={(id, mode) => editor.loadSelection(id, mode)}
          onRename={(id, name) => reportError(editor.renameSavedSelection(id, name))}
          onDelete={(id) => editor.deleteSavedSelection(id)}
          renamingId={renamingSelectionId}
          onRenamingDone={() => setRenamingSelectionId(null)}
        />
      ),
    });
  }
  if (slices.length > 0) {
    tabs.push({
      key: 'slice',
      label: text['slice.title'],
      icon: <Crop size={chipIconSize} />,
      count: slices.length,
      render: (chips) => (
        <SlicePanel
          chips={chips}
          slices={slices}
          overlayShown={sliceOverlayShown}
          onToggleOverlay={onToggleSliceOverlay}
          canvasSize={canvasSize}
          selectedId={editor.selectedSliceId}
          onSelect={(id) => editor.setSelectedSliceId(id)}
          onUpdate={(id, patch) => reportError(editor.updateSlice(id, patch))}
          onDelete={(id) => editor.deleteSlice(id)}
          onExportAll={control.onExportAllSlices}
          onExportOne={control.onExportOneSlice}
          renamingId={renamingSliceId}
          onRenamingDone={() => setRenamingSliceId(null)}
        />
      ),
    });
  }
  if (deformers.length > 0) {
    tabs.push({
      key: 'deformer',
      label: text['deform.title'],
      icon: <Spline size={chipIconSize} />,
      count: deformers.length,
      render: (chips) => (
        <DeformerPanel
          chips={chips}
          deformers={deformers}
          onEdit={onEditDeformer}
          onApply={(deformerId) =>
            reportResult(
              editor.runOp({ op: 'applyDeformer', layerId: editor.activeLayerId, frameId: editor.activeFrameId, deformerId }),
            )
          }
          onDuplicate={(deformerId) => reportResult(editor.runOp({ op: 'duplicateDeformer', deformerId }))}
          onRename={(deformerId, name) => reportResult(editor.runOp({ op: 'renameDeformer', deformerId, name }))}
          onDelete={(deformerId) => reportResult(editor.runOp({ op: 'deleteDeformer', deformerId }))}
        />
      ),
    });
  }
  if (agentPanel !== null) {
    tabs.push({
      key: 'agent',
      label: text['agent.title'],
      icon: <Bot size={chipIconSize} />,
      dot: agentPanel.running,
      render: agentPanel.render,
    });
  }
  if (symbolPanel.count > 0) {
    // Making the first part from the layer list keeps the layer list open.
    tabs.push({
      key: 'symbol',
      label: text['symbol.title'],
      icon: <Diamond size={chipIconSize} />,
      count: symbolPanel.count,
      opensWhenAdded: false,
      render: symbolPanel.render,
    });
  }
  return { tabs, renameSlice: setRenamingSliceId };
}
