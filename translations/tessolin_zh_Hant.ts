<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>Accessibility</name>
    <message>
        <source>棋盘</source>
        <translation>棋盤</translation>
    </message>
    <message>
        <source>剩余时间</source>
        <translation>剩餘時間</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>找不到平台插件“%1”</source>
        <translation>找不到平台插件「%1」</translation>
    </message>
    <message>
        <source>，Wayland 需要安装 qt6-wayland</source>
        <translation>，Wayland 需要安裝 qt6-wayland</translation>
    </message>
    <message>
        <source>未设置 DISPLAY，没有 X 显示可连</source>
        <translation>未設定 DISPLAY，沒有 X 顯示可連</translation>
    </message>
    <message>
        <source>X 显示“%1”无法连接</source>
        <translation>X 顯示「%1」無法連接</translation>
    </message>
    <message>
        <source>未设置 WAYLAND_DISPLAY，Wayland 显示“wayland-0”无法连接，没有 Wayland 混成器在运行</source>
        <translation>未設定 WAYLAND_DISPLAY，Wayland 顯示「wayland-0」無法連接，沒有 Wayland 混成器在運行</translation>
    </message>
    <message>
        <source>Wayland 显示“%1”无法连接，没有 Wayland 混成器在运行</source>
        <translation>Wayland 顯示「%1」無法連接，沒有 Wayland 混成器在運行</translation>
    </message>
    <message>
        <source>平台插件“%1”无法启动</source>
        <translation>平台插件「%1」無法啟動</translation>
    </message>
    <message>
        <source>（Qt：%1）</source>
        <translation>（Qt：%1）</translation>
    </message>
    <message>
        <source>%1：无法打开显示：%2。
</source>
        <translation>%1：無法開啟顯示：%2。
</translation>
    </message>
</context>
<context>
    <name>BoardWidget</name>
    <message>
        <source>空</source>
        <translation>空</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>已暂停</source>
        <translation>已暫停</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>无处可存：HOME 与 XDG_DATA_HOME 都不是绝对路径，记录不会保存</source>
        <translation>無處可存：HOME 與 XDG_DATA_HOME 都不是絕對路徑，記錄不會保存</translation>
    </message>
    <message>
        <source>用法：%1 [选项]
字母Tessolin：点击两张相同字母的牌，能用不多于 3 根直线连起来就消除这一对。

选项：
  -h, --help       显示本帮助并退出
  -v, --version    显示版本并退出
      --pace=倍数  时间条慢几倍走（1 到 %3，默认 1），供用读屏软件的玩家；
                   慢速游戏不计纪录

不带选项时启动游戏。
记录文件：%2
</source>
        <translation>用法：%1 [選項]
字母Tessolin：點擊兩張相同字母的牌，能用不多於 3 根直線連起來就消除這一對。

選項：
  -h, --help       顯示本說明並退出
  -v, --version    顯示版本並退出
      --pace=倍數  時間條慢幾倍走（1 到 %3，預設 1），供使用螢幕閱讀器的玩家；
                   慢速遊戲不計紀錄

不帶選項時啟動遊戲。
記錄檔：%2
</translation>
    </message>
    <message>
        <source>%1：%2
用 %1 --help 查看可用的选项。
</source>
        <translation>%1：%2
用 %1 --help 查看可用的選項。
</translation>
    </message>
    <message>
        <source>选项不带值：“%1”。</source>
        <translation>選項不帶值：「%1」。</translation>
    </message>
    <message>
        <source>选项“--pace”要带一个倍数，如 --pace=2。</source>
        <translation>選項「--pace」要帶一個倍數，如 --pace=2。</translation>
    </message>
    <message>
        <source>多余的参数“%1”。</source>
        <translation>多餘的參數「%1」。</translation>
    </message>
    <message>
        <source>倍数“%1”不在 1 到 %2 之间。</source>
        <translation>倍數「%1」不在 1 到 %2 之間。</translation>
    </message>
    <message>
        <source>%1：记录文件%2。
</source>
        <translation>%1：記錄檔%2。
</translation>
    </message>
    <message>
        <source>未知选项“%1”。</source>
        <translation>未知選項「%1」。</translation>
    </message>
</context>
<context>
    <name>GameFlow</name>
    <message>
        <source>没有可提示的方块</source>
        <translation>沒有可提示的方塊</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>没有可提示的方块，是否洗牌？</source>
        <translation>沒有可提示的方塊，是否洗牌？</translation>
    </message>
    <message>
        <source>第%1关：%2</source>
        <translation>第%1關：%2</translation>
    </message>
    <message>
        <source>你太厉害了！</source>
        <translation>你太厲害了！</translation>
    </message>
    <message>
        <source>恭喜你，过关了！</source>
        <translation>恭喜你，過關了！</translation>
    </message>
    <message>
        <source>已破简单级纪录,请留尊姓大名</source>
        <translation>已破簡單級紀錄,請留尊姓大名</translation>
    </message>
    <message>
        <source>已破普通级纪录,请留尊姓大名</source>
        <translation>已破普通級紀錄,請留尊姓大名</translation>
    </message>
    <message>
        <source>已破困难级纪录,请留尊姓大名</source>
        <translation>已破困難級紀錄,請留尊姓大名</translation>
    </message>
    <message>
        <source>时间到了！</source>
        <translation>時間到了！</translation>
    </message>
    <message>
        <source>破纪录</source>
        <translation>破紀錄</translation>
    </message>
    <message>
        <source>另一局游戏刚刚存下了 %1 分的纪录，你的 %2 分没有超过它，英雄榜保留那条纪录。</source>
        <translation>另一局遊戲剛剛存下了 %1 分的紀錄，你的 %2 分沒有超過它，英雄榜保留那條紀錄。</translation>
    </message>
</context>
<context>
    <name>GameSpeech</name>
    <message>
        <source>%1列%2行</source>
        <translation>%1欄%2列</translation>
    </message>
    <message>
        <source>%1 已选中</source>
        <translation>%1 已選中</translation>
    </message>
    <message>
        <source>%1 取消选中</source>
        <translation>%1 取消選中</translation>
    </message>
    <message>
        <source>不能连接</source>
        <translation>不能連接</translation>
    </message>
    <message>
        <source>消除 %1</source>
        <translation>消除 %1</translation>
    </message>
    <message>
        <source>提示已取消</source>
        <translation>提示已取消</translation>
    </message>
    <message>
        <source>提示 %1：%2，%3</source>
        <translation>提示 %1：%2，%3</translation>
    </message>
    <message>
        <source>已洗牌</source>
        <translation>已洗牌</translation>
    </message>
    <message>
        <source>选中 %1</source>
        <translation>選中 %1</translation>
    </message>
    <message>
        <source>%1倍慢速</source>
        <translation>%1倍慢速</translation>
    </message>
    <message>
        <source>时间到了，得分 %1</source>
        <translation>時間到了，得分 %1</translation>
    </message>
    <message>
        <source>慢速游戏不计纪录</source>
        <translation>慢速遊戲不計紀錄</translation>
    </message>
    <message>
        <source>已暂停</source>
        <translation>已暫停</translation>
    </message>
    <message>
        <source>继续游戏</source>
        <translation>繼續遊戲</translation>
    </message>
    <message>
        <source>时间已过半</source>
        <translation>時間已過半</translation>
    </message>
    <message>
        <source>时间快到了</source>
        <translation>時間快到了</translation>
    </message>
    <message>
        <source>还没有开始游戏</source>
        <translation>還沒有開始遊戲</translation>
    </message>
    <message>
        <source>%1，得分 %2，时间条 %3%，剩余 %4 张</source>
        <translation>%1，得分 %2，時間條 %3%，剩餘 %4 張</translation>
    </message>
    <message>
        <source>光标 %1 %2</source>
        <translation>游標 %1 %2</translation>
    </message>
    <message>
        <source>绕回 %1</source>
        <translation>繞回 %1</translation>
    </message>
    <message>
        <source>没有提示</source>
        <translation>沒有提示</translation>
    </message>
    <message>
        <source>没有相同字母</source>
        <translation>沒有相同字母</translation>
    </message>
    <message>
        <source>方向键移动，空格或回车选牌，W 位置，H 到提示的牌，N 下一张同字母，R 重听，K 按键，F5 状态，F6 消除一对，F7 提示，F8 洗牌，F9 暂停，F2 F3 F4 新游戏</source>
        <translation>方向鍵移動，空白鍵或 Enter 選牌，W 位置，H 到提示的牌，N 下一張同字母，R 重聽，K 按鍵，F5 狀態，F6 消除一對，F7 提示，F8 洗牌，F9 暫停，F2 F3 F4 新遊戲</translation>
    </message>
    <message>
        <source>没有可重听的</source>
        <translation>沒有可重聽的</translation>
    </message>
    <message>
        <source>这里没有牌</source>
        <translation>這裡沒有牌</translation>
    </message>
    <message>
        <source>已暂停，F9 继续</source>
        <translation>已暫停，F9 繼續</translation>
    </message>
</context>
<context>
    <name>InputBox</name>
    <message>
        <source>该字无法保存</source>
        <translation>該字無法保存</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>StageMode</name>
    <message>
        <source>不变化</source>
        <translation>不變化</translation>
    </message>
    <message>
        <source>从上到下</source>
        <translation>從上到下</translation>
    </message>
    <message>
        <source>从下到上</source>
        <translation>從下到上</translation>
    </message>
    <message>
        <source>上下分离</source>
        <translation>上下分離</translation>
    </message>
    <message>
        <source>左右分离</source>
        <translation>左右分離</translation>
    </message>
    <message>
        <source>从右到左</source>
        <translation>從右到左</translation>
    </message>
    <message>
        <source>从左到右</source>
        <translation>從左到右</translation>
    </message>
    <message>
        <source>上下集中</source>
        <translation>上下集中</translation>
    </message>
    <message>
        <source>左右集中</source>
        <translation>左右集中</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>字母Tessolin %1 版

把相同字母的对子用不多于 3 根直线连起来，清空每一关的棋盘。

出品：%2</source>
        <translation>字母Tessolin %1 版

把相同字母的對子用不多於 3 根直線連起來，清空每一關的棋盤。

出品：%2</translation>
    </message>
    <message>
        <source>关卡</source>
        <translation>關卡</translation>
    </message>
    <message>
        <source>游戏(&amp;G)</source>
        <translation>遊戲(&amp;G)</translation>
    </message>
    <message>
        <source>简单</source>
        <translation>簡單</translation>
    </message>
    <message>
        <source>普通</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>困难</source>
        <translation>困難</translation>
    </message>
    <message>
        <source>Tessolin英雄榜</source>
        <translation>Tessolin英雄榜</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>功能(&amp;T)</source>
        <translation>功能(&amp;T)</translation>
    </message>
    <message>
        <source>自动消除一对</source>
        <translation>自動消除一對</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>洗牌</source>
        <translation>洗牌</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>說明(&amp;H)</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>将 2 个相同图案的对子连接起来，连接线不多于 3 根直线，就可以成功将对子消除。</source>
        <translation>將 2 個相同圖案的對子連接起來，連接線不多於 3 根直線，就可以成功將對子消除。</translation>
    </message>
    <message>
        <source>得分 %1</source>
        <translation>得分 %1</translation>
    </message>
</context>
<context>
    <name>TScoreForm</name>
    <message>
        <source>Tessolin英雄榜</source>
        <translation>Tessolin英雄榜</translation>
    </message>
    <message>
        <source>简单级：</source>
        <translation>簡單級：</translation>
    </message>
    <message>
        <source>普通级：</source>
        <translation>普通級：</translation>
    </message>
    <message>
        <source>困难级：</source>
        <translation>困難級：</translation>
    </message>
    <message>
        <source>重新计分</source>
        <translation>重新計分</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>%1 分</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>纪录已清除</source>
        <translation>紀錄已清除</translation>
    </message>
    <message>
        <source>按确定关闭</source>
        <translation>按確定關閉</translation>
    </message>
</context>
</TS>
