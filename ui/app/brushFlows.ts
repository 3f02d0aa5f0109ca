import type { CustomBrush } from '../editor/brushPreferences';
import { brushRgba } from '../editor/customBrushCapture';
import type { FileIOApi } from '../editor/fileIO';
import type { BrushMakeResult } from '../editor/toolPreferenceActions';
import type { UiTextTable } from '../resources/uiTextCatalog';

export interface BrushFlowDeps {
  fileIO: Pick<FileIOApi, 'openBrushPng' | 'exportBrushPng'>;
  editor: {
    createBrushFromSelection(): BrushMakeResult;
    importCustomBrush(name: string | null, width: number, height: number, rgba: Uint8Array): BrushMakeResult;
  };
  text: UiTextTable;
  notice: (text: string, kind?: 'info' | 'error') => void;
  /** The stage's refusal flash. */
  whiff: () => void;
  switchTool: (tool: string) => void;
}

/** Custom brushes made from the selection, and read from and written to PNG files. */
export class BrushFlows {
  constructor(private readonly deps: BrushFlowDeps) {}

  /** The selection (or the floating pixels) becomes a brush of the pen, which is then chosen. */
  newBrushFromSelection(): void {
    const { text, notice, whiff } = this.deps;
    const result = this.deps.editor.createBrushFromSelection();
    if (result === 'ok') return this.deps.switchTool('pen');
    if (result === 'no-selection') return notice(text['notice.brushNoSelection']);
    notice(result === 'too-large' ? text['notice.brushTooLarge'] : text['notice.brushEmpty'], 'error');
    whiff();
  }

  /** A PNG picked by the user becomes a brush named after the file. */
  async importPng(): Promise<void> {
    const { text, notice } = this.deps;
    const outcome = await this.deps.fileIO.openBrushPng();
    if (outcome.status === 'failed') return notice(outcome.message, 'error');
    if (outcome.status !== 'done') return;
    const { name, width, height, rgba } = outcome.value;
    const result = this.deps.editor.importCustomBrush(name, width, height, rgba);
    if (result === 'too-large') notice(text['notice.brushTooLarge']);
    else if (result !== 'ok') notice(text['notice.brushEmpty']);
  }

  /** A brush written as a PNG of its cells, named after it. */
  async exportPng(brush: CustomBrush): Promise<void> {
    const outcome = await this.deps.fileIO.exportBrushPng(brush.name, brushRgba(brush), brush.w, brush.h);
    if (outcome.status === 'failed') this.deps.notice(outcome.message, 'error');
  }
}
